/*
 * Checks the small routines for text, number conversion, the median and the clock against known
 * results. Positions in strings count from 1, and a word is given by its first and last position.
 * Some routines change the caller's line or vector, so the tests look at the argument as well as
 * the result. Failures are compared as the text that failure_of() makes of them. The clock is
 * passed in as a function, so nearly all the clock tests run on made-up readings.
 */
#include <chrono>
#include <cmath>

#include "runtime/blanks.h"
#include "runtime/free_format.h"
#include "utility/clock.h"
#include "utility/conversion.h"
#include "utility/median.h"
#include "utility/text.h"
#include "with_units.h"

namespace moravel {
namespace {

using testing::ElementsAre;
using testing::IsNan;
using testing::StartsWith;

TEST(Text, ChangesTheCaseOfAsciiLettersOnly) {
  // Only blanks may be cut off: these 12 characters fit into 10 because the last two are blank,
  // while "four" does not fit into 3.
  EXPECT_EQ(utl_case("Grid_1.\xe4sc  ", 10, 1), "GRID_1.\xe4SC");
  EXPECT_EQ(utl_case("Ab", 3, 0), "Ab ");
  EXPECT_EQ(failure_of([] { utl_case("four", 3, 1); }), "1||string-length error in utl_case");
  EXPECT_EQ(UTL_LOWER("ABC-Def"), fitted("abc-def", 200));
  EXPECT_EQ(UTL_LOWER(std::string(300, 'Z')), std::string(200, 'z'));
  // Only the first 5 characters count, and the tab among them is not a blank, so the length is 3.
  EXPECT_EQ(UTL_LENTRIM("ab\t  c", 5), 3);
  EXPECT_EQ(UTL_LENTRIM("  ", 9), 0);
}

TEST(Text, FindsWords) {
  struct Case {
    std::string line;
    std::optional<char> excluded;
    WordStatus status;
    std::vector<Word> words;
  };
  // Commas, blanks and tabs separate words, and a run of them counts as one break. The excluded
  // character loses that role: without the comma, "1,5" is one word from 1 to 3.
  Case cases[] = {{",,a,,b c", {}, WordStatus::Found, {{3, 3}, {6, 6}}},
                  {"a, ", {}, WordStatus::TooFew, {{1, 1}}},
                  {"\t\t", {}, WordStatus::BlankLine, {}},
                  {"1,5\tx", ',', WordStatus::Found, {{1, 3}, {5, 5}}},
                  {"a b,c  ", ' ', WordStatus::Found, {{1, 3}, {5, 5}}}};
  for (Case& c : cases) {
    const Words words = UTL_PARSEWORDS(c.line, 2, c.excluded);
    EXPECT_EQ(words.IERR, c.status) << c.line;
    EXPECT_EQ(words.found, c.words) << c.line;
    // The search also changes the caller's line, turning its tabs into blanks.
    EXPECT_EQ(c.line.find('\t'), std::string::npos);
  }

  const StrippedText stripped = UTL_STRIPDELIM(",ab,;cd,e,", ",;");
  EXPECT_EQ(stripped.text, "abcde");
  // The ends start with a 0, so word n runs from one past the entry before it to its own: the
  // second, "cd", is at 3 to 4.
  EXPECT_THAT(stripped.IEND, ElementsAre(0, 2, 4, 5));
  EXPECT_EQ(UTL_STRIPDELIM("a b", "").NWORD(), 1);
}

TEST(Text, FindsAQuotedName) {
  std::string line = "\t OPEN \"heads.asc\"";
  // The line is first shifted left over its leading blanks and keeps its length. The first word
  // then runs up to and including the opening quote, and the second is the name between the
  // quotes.
  EXPECT_THAT(UTL_GETFNAMQ(line, 2).found, ElementsAre(Word{1, 6}, Word{7, 15}));
  EXPECT_EQ(line, "OPEN \"heads.asc\"  ");
  for (std::string nameless : {"x \"\"", "x \"open"}) {
    // An end before the start means an empty name, which is also the result when the closing quote
    // is missing.
    EXPECT_EQ(UTL_GETFNAMQ(nameless, 2).found[1], (Word{4, 3}));
  }
  EXPECT_EQ(failure_of([&] { UTL_GETFNAMQ(line, 3); }),
            "1||Routine \"UTL_GETFNAMQ\" only works when NUM=2");
  EXPECT_EQ(failure_of([&] { UTL_GETFNAMQ(line = "x", 2); }),
            "1||Routine \"UTL_GETFNAMQ\" found no quotes");
  EXPECT_EQ(UTL_GETFNAMQ(line = " \t", 2).IERR, WordStatus::BlankLine);
}

TEST(Conversion, TakesTheFirstValueOrTheWholeField) {
  EXPECT_EQ(UTL_STR2INT(" 42 words"), 42);
  EXPECT_EQ(UTL_STR2DBLE("4.2,x"), 4.2);
  EXPECT_EQ(failure_of([] { UTL_STR2DBLE("  "); }),
            "1||error converting to double precision number");
  // Here blanks are dropped from the whole field, so " 1 2 " is 12, while UTL_STR2INT above stops
  // after the first value.
  EXPECT_EQ(UTL_CHAR2INT(" 1 2 "), 12);
  EXPECT_EQ(UTL_CHAR2INT("12x"), std::nullopt);
  EXPECT_EQ(UTL_CHAR2REAL("25  "), 25);
  EXPECT_EQ(UTL_CHAR2REAL("2.5E2"), 250);
  // A blank field counts as a number, and an exponent is accepted after a decimal point, as in
  // 1.5e3, but not in 1e3.
  for (const char* number : {"12", "1.5e3", "  "}) EXPECT_TRUE(UTL_ISNUMBER(number)) << number;
  for (const char* other : {"12a", "1.2.3", "1e3"}) EXPECT_FALSE(UTL_ISNUMBER(other)) << other;
}

TEST(Conversion, PicksTabSeparatedFields) {
  const char* line = "1.5\t7\tabc";
  EXPECT_EQ(UTL_TABPARSE(line, 'R', 1, 0).RVAL, 1.5);
  // The type letter must be a capital: with 'r' nothing is stored and the value stays 0.
  EXPECT_EQ(UTL_TABPARSE(line, 'r', 1, 0).RVAL, 0);
  EXPECT_EQ(UTL_TABPARSE(line, 'I', 2, 0).IVAL, 7);
  EXPECT_EQ(UTL_TABPARSE(line, 'A', 1, 5).CVAL, "1.5\t ");
  EXPECT_EQ(UTL_TABPARSE(line, 'A', 3, 2).CVAL, "bc");

  const auto failure = [](const char* text, int K) {
    return failure_of([&] { UTL_TABPARSE(text, 'I', K, 0); });
  };
  const std::string found = "1||Routine \"UTL_TABPARSE\" found ";
  EXPECT_EQ(failure("  ", 1), found + "no characters in the string");
  EXPECT_EQ(failure("7", 1), found + "no tabs");
  EXPECT_EQ(failure(line, 4), found + "insufficient tabs");
  EXPECT_EQ(failure(line, 0), found + "insufficient tabs");
  EXPECT_THAT(failure(line, 3), StartsWith("2||"));
}

using Median = WithUnits;

TEST_F(Median, SortsAndDumps) {
  std::vector<double> even{4, 1, 3, 2};
  EXPECT_EQ(UTL_MEDIAN(units, even), 2.5);
  std::vector<double> odd{4, 1, 3};
  EXPECT_EQ(UTL_MEDIAN(units, odd), 3);
  // The file holds just the latest call: its values as they came, then sorted.
  EXPECT_THAT(read_lines("test.txt"),
              ElementsAre(free_format(4.0, 1.0, 3.0), free_format(1.0, 3.0, 4.0)));
  EXPECT_THAT(UTL_MEDIAN(units, {}), IsNan());

  std::vector<double> with_nan{2, std::nan(""), 1};
  // Sorting puts the NaN last, and the result is NaN although the middle value is 2.
  EXPECT_THAT(UTL_MEDIAN(units, with_nan), IsNan());
  EXPECT_THAT(with_nan, ElementsAre(1, 2, IsNan()));
}

Clock stopped_at(int hour, int minute, int second, int millisecond = 0) {
  return [=] { return ClockReading{2031, 5, 26, hour, minute, second, millisecond}; };
}

TEST(Clock, WritesTheDateAndTheTime) {
  // Numbers have no leading zeros, and blanks fill the text up to its length. From 13 on the hours
  // lose 12, but midnight stays 0.
  EXPECT_EQ(UTL_WINDATE(20, -1, stopped_at(15, 7, 9)), "5/26/2031 3:7:9 PM  ");
  EXPECT_EQ(UTL_WINDATE(19, -1, stopped_at(12, 5, 0)), "5/26/2031 12:5:0 PM");
  EXPECT_EQ(UTL_WINDATE(18, -1, stopped_at(0, 5, 0)), "5/26/2031 0:5:0 AM");
  EXPECT_EQ(UTL_WINDATE(10, -1, stopped_at(15, 7, 9)), "5/26/20317");
  EXPECT_EQ(failure_of([] { UTL_WINDATE(22, 0); }),
            "1||this option not currently active in UTL_WINDATE routine");
  EXPECT_EQ(UTL_CLOCK(stopped_at(0, 0, 0, 5)), 0);
  EXPECT_EQ(UTL_CLOCK(stopped_at(23, 59, 59, 999)), 8639999);
}

TEST(Clock, WaitsAcrossMidnights) {
  const auto hours_waited = [](int hundredths) {
    int hours = -1;
    // Each reading is an hour, or 360,000 hundredths, after the one before, and the first is at
    // 23:00. Even a negative wait therefore takes a second reading, and one hundredth more than an
    // hour takes a third. The wait of 50 hours passes three midnights.
    UTL_WAIT(hundredths, [&] { return stopped_at((23 + ++hours) % 24, 0, 0)(); });
    return hours;
  };
  EXPECT_EQ(hours_waited(-5), 1);
  EXPECT_EQ(hours_waited(360'001), 2);
  EXPECT_EQ(hours_waited(50 * 360'000), 50);

  std::vector<int> seconds{9, 8, 3, 5, 0};  // from the last: the clock is set back once
  // The clock goes 0, 5, 3, 8. The step back to 3 adds nothing, so 5 + 5 seconds reach the 10
  // asked for at 8, and the 9 stays unread. Taken for a midnight, the step back would have ended
  // the wait at 3.
  UTL_WAIT(1000, [&] {
    const int second = seconds.back();
    seconds.pop_back();
    return stopped_at(0, 0, second)();
  });
  EXPECT_THAT(seconds, ElementsAre(9));

  const auto start = std::chrono::system_clock::now();
  UTL_WAIT(3);
  // The clock counts whole hundredths and the wait can begin late in one, so 3 of them may last
  // little more than 20 ms.
  EXPECT_GE(std::chrono::system_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace moravel
