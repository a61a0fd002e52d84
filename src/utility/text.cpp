/*
 * Handles blank-padded text and finds words as positions counted from 1. split does the search for
 * UTL_PARSEWORDS and UTL_STRIPDELIM. UTL_GETFNAMQ shifts the caller's line before it measures, so
 * its positions hold for the changed line only.
 */
#include "utility/text.h"

#include <algorithm>

#include "runtime/ascii.h"
#include "runtime/blanks.h"
#include "runtime/failure.h"

namespace moravel {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The first `most` runs of characters that are not delimiters.
std::vector<Word> split(std::string_view text, std::string_view delimiters, std::size_t most) {
  std::vector<Word> words;
  for (std::size_t end = 0; words.size() < most;) {
    const std::size_t start = text.find_first_not_of(delimiters, end);
    if (start == npos) break;
    // An end counted from 0 and exclusive equals a last position counted from 1: "ab, c" split at
    // blanks and commas gives {1, 2} and {5, 5}.
    end = std::min(text.find_first_of(delimiters, start), text.size());
    words.push_back({start + 1, end});
  }
  return words;
}

}  // namespace

std::string utl_case(std::string_view INSTR, std::size_t length, int ICASE) {
  if (trim_right(INSTR).size() > length) throw Stop("string-length error in utl_case");
  std::string OUTSTR = fitted(INSTR, length);
  if (ICASE != 0) std::ranges::transform(OUTSTR, OUTSTR.begin(), ICASE > 0 ? to_upper : to_lower);
  return OUTSTR;
}

std::string UTL_LOWER(std::string_view STR) {
  constexpr std::size_t length = 200;
  // Cutting first keeps utl_case from stopping on a longer text.
  return utl_case(STR.substr(0, length), length, -1);
}

void UTL_TAB2BLANK(std::string& STR) { std::ranges::replace(STR, '\t', ' '); }

std::size_t UTL_LENTRIM(std::string_view STR, std::size_t N) {
  return trim_right(STR.substr(0, N)).size();
}

Words UTL_PARSEWORDS(std::string& LINE, std::size_t NWORDS, std::optional<char> EXCL) {
  UTL_TAB2BLANK(LINE);
  const std::string_view text = trim_right(LINE);
  if (text.empty()) return {WordStatus::BlankLine, {}};
  std::string delimiters = " ,";
  if (EXCL) std::erase(delimiters, *EXCL);
  Words words{WordStatus::Found, split(text, delimiters, NWORDS)};
  // The words that were found stay in the result, so a caller can still use them.
  if (words.found.size() < NWORDS) words.IERR = WordStatus::TooFew;
  return words;
}

Words UTL_GETFNAMQ(std::string& LINE, int NUM) {
  if (NUM != 2) throw Stop(R"(Routine "UTL_GETFNAMQ" only works when NUM=2)");
  UTL_TAB2BLANK(LINE);
  if (trim(LINE).empty()) return {WordStatus::BlankLine, {}};
  if (LINE.find('"') == npos) throw Stop(R"(Routine "UTL_GETFNAMQ" found no quotes)");
  LINE = fitted(trim_left(LINE), LINE.size());

  // The name has at least one character, or is empty for want of a closing quote.
  const std::size_t opening = LINE.find('"') + 1;
  // The search skips the name's first character. In `OPEN "a"` opening is 6 and closing 7, which
  // gives the words {1, 6} and {7, 7}; without a closing quote the second is {7, 6}, which is
  // empty.
  const std::size_t closing = LINE.find('"', opening + 1);
  return {WordStatus::Found, {{1, opening}, {opening + 1, closing == npos ? opening : closing}}};
}

StrippedText UTL_STRIPDELIM(std::string_view STR, std::string_view DELIM) {
  StrippedText stripped;
  // Here npos means no limit on the words. "a,bc" without commas becomes "abc" with IEND {0, 1,
  // 3}.
  for (const Word& word : split(STR, DELIM, npos)) {
    stripped.text += word.in(STR);
    stripped.IEND.push_back(stripped.text.size());
  }
  return stripped;
}

}  // namespace moravel
