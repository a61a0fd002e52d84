// Case, tabs and the words of a line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// A blank-padded copy of `length` characters: in upper case for ICASE above 0, in lower case for
// ICASE below 0. Stops when that would cut more than blanks.
std::string utl_case(std::string_view INSTR, std::size_t length, int ICASE);

// The text in lower case, cut or blank-padded to 200 characters.
std::string UTL_LOWER(std::string_view STR);

void UTL_TAB2BLANK(std::string& STR);

// The position of the last of the first N characters that is not a blank (a tab is none), or 0.
std::size_t UTL_LENTRIM(std::string_view STR, std::size_t N);

// The first and the last position of a word, counted from 1.
struct Word {
  std::size_t ISTART = 1;
  std::size_t IEND = 0;

  std::string_view in(std::string_view line) const {
    return line.substr(ISTART - 1, IEND + 1 - ISTART);
  }

  friend bool operator==(const Word&, const Word&) = default;
};

enum class WordStatus { BlankLine = -1, Found = 0, TooFew = 1 };

struct Words {
  WordStatus IERR = WordStatus::Found;
  std::vector<Word> found;
};

// The first NWORDS words between blanks and commas, less the delimiter EXCL. Tabs become blanks.
Words UTL_PARSEWORDS(std::string& LINE, std::size_t NWORDS, std::optional<char> EXCL = {});

// Left-adjusts a line such as `OPEN "heads.asc"` and finds its two words: all up to and including
// the opening quote, and the name between the quotes. Tabs become blanks. NUM must be 2.
Words UTL_GETFNAMQ(std::string& LINE, int NUM);

// Words run together: word k is text[IEND[k - 1], IEND[k]), and IEND[0] is 0.
struct StrippedText {
  std::string text;
  std::vector<std::size_t> IEND{0};

  std::size_t NWORD() const { return IEND.size() - 1; }
};

// STR without any of the characters in DELIM.
StrippedText UTL_STRIPDELIM(std::string_view STR, std::string_view DELIM);

}  // namespace moravel
