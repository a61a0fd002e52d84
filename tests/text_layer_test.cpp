/*
 * Checks that text is read and written by Fortran's rules: whole lines, free format, single
 * fields, and layouts that are interpreted at run time. Read tests put their text into a file with
 * input(), which replaces the text of the call before. Write tests compare a record in memory, or
 * what written() reads back from a file, with the full expected string, since blanks and stars
 * count. A failed read returns a status and a message, and require() turns it into a Failure; a
 * bad layout for writing fails at once.
 */
#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "runtime/formatted.h"
#include "runtime/free_format.h"
#include "runtime/numbers.h"
#include "runtime/record.h"
#include "with_units.h"

namespace moravel {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using TextLayer = WithUnits;

constexpr double infinity = std::numeric_limits<double>::infinity();

TEST_F(TextLayer, ReadsLinesOfAnyLengthAndEnding) {
  const std::string long_line(300'000, 'x');
  File& file = input("one\r\n\n" + long_line + "\nlast");
  std::string_view line;
  for (const std::string_view expected :
       std::array<std::string_view, 4>{"one", "", long_line, "last"}) {
    ASSERT_TRUE(file.read_line(line));
    file.unread_line();
    ASSERT_TRUE(file.read_line(line));
    EXPECT_EQ(line, expected);
  }
  const ReadResult end = file.read_line(line);
  EXPECT_EQ(end.status, ReadStatus::EndOfFile);
  EXPECT_EQ(end.problem, "input.txt, line 5: unexpected end of the file");
  // The test has not opened unit 99, which must be an error and not an end of file.
  EXPECT_EQ(units[99].read_line(line).status, ReadStatus::Error);
}

TEST_F(TextLayer, ReadsRealsInEverySpelling) {
  // 1.79769313486232e+308 is the largest double rounded to 15 digits. That lies slightly above the
  // double itself, yet it is read as the limit, while 1.8e308 below is an error. Values too small
  // for a double become 0 without an error.
  const std::pair<std::string, double> good[] = {
      {"+1.5", 1.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1.25D+2", 125},
      {"1d-2", 0.01},
      {"+.1E1", 1},
      {"1e-999", 0},
      {"0e99999999999", 0},
      {"4.9D-324", 4.9e-324},
      {"-Infinity", -infinity},
      {"+inf", infinity},
      {"-1.79769313486232e+308", std::numeric_limits<double>::lowest()},
      {"+0." + std::string(900, '3'), 1.0 / 3}};
  double value = 0;
  for (const auto& [text, expected] : good) {
    ASSERT_TRUE(read_free(input(text), value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  ASSERT_TRUE(read_free(input("NaN"), value));
  EXPECT_TRUE(std::isnan(value));
  // Fortran's free format gives / and * meanings of their own, but here a number that contains
  // them is an error.
  for (const char* text :
       {".", "+", "+-1", "1e", "e5", "1.2.3", "1-2", "0x10", "1.8e308", "1/2", "2*3", "nan(1)"}) {
    EXPECT_EQ(read_free(input(text), value).status, ReadStatus::Error) << text;
  }
}

TEST_F(TextLayer, IntegersStayWithin32Bits) {
  EXPECT_EQ(parse_integer("+2147483647"), 2147483647);
  EXPECT_EQ(parse_integer("-2147483648"), -2147483648);
  // One past the limit is refused, not wrapped round, and so are 1.0 and 1e2, although their
  // values are whole.
  for (const char* text : {"2147483648", "99999999999999999999999", "1.0", "1e2", "-", ""}) {
    EXPECT_EQ(parse_integer(text), std::nullopt) << text;
  }
}

TEST_F(TextLayer, AFreeReadSpansLinesAndSkipsTheRestOfItsLast) {
  File& file = input(" 1,\t2.5\n\n'it''s a/b, c' dir/name toolong skipped\n7 oops\n");
  int whole = 0;
  double real = 0;
  std::array<std::string, 3> texts;
  ASSERT_TRUE(read_free(file, whole, real, TextItem{texts[0], 20}, TextItem{texts[1], 20},
                        TextItem{texts[2], 3}));
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(real, 2.5);
  EXPECT_THAT(texts, ElementsAre("it's a/b, c", "dir", "too"));
  EXPECT_EQ(failure_of([&] { read_free(file, whole, real).require(); }),
            "2||moravel: input.txt, line 4: \"oops\" is not a real number");
  EXPECT_EQ(read_free(input("'never closed\n"), TextItem{texts[0], 5}).status,
            ReadStatus::EndOfFile);
}

TEST_F(TextLayer, FieldsHaveTheirForms) {
  // Rounding comes before the check of the width: 999999999.99996 becomes 1000000000.0000, 15
  // characters for a field of 14, and F fills it with stars where F_or_ES changes to an exponent.
  // A zero before the point goes when room is short, as in "-.50". G chooses its form by the
  // rounded value too: 0.099996 counts as 0.1000 and stays fixed, while 9999.6 would be 10000 in
  // four digits and gets an exponent.
  const std::pair<Record, const char*> cases[] = {
      {Record().I(5, -42), "  -42"},
      {Record().I(5, 100000), "*****"},
      {Record().F(14, 4, 999999999.99994), "999999999.9999"},
      {Record().F(14, 4, 999999999.99996), "**************"},
      {Record().F(14, 4, -1e8), "**************"},
      {Record().F(4, 2, -0.5), "-.50"},
      {Record().F(4, 0, 0.4), "  0."},
      {Record().F(5, 1, std::nan("")), "  NaN"},
      {Record().F(9, 1, -infinity).F(4, 1, infinity), "-Infinity Inf"},
      {Record().E(12, 4, -1234.56), " -0.1235E+04"},
      {Record().E(12, 4, 0), "  0.0000E+00"},
      {Record().E(12, 4, 0.99999), "  0.1000E+01"},
      {Record().E(12, 4, 1e-300), " 0.1000E-299"},
      {Record().E(12, 4, 1234.56, {.scale_factor = 2}), "  12.346E+02"},
      {Record().E(12, 4, 1234.56, {.scale_factor = -1}), "  0.0123E+05"},
      {Record().ES(12, 3, 1e100, 2), "************"},
      {Record().ES(12, 3, -0.015, 3), " -1.500E-002"},
      {Record().G(12, 4, 12.5), "   12.50    "},
      {Record().G(12, 4, 0.099996), "  0.1000    "},
      {Record().G(12, 4, 9999.6, {.scale_factor = 1}), "  9.9996E+03"},
      {Record().F_or_ES(14, 4, 999999999.99994), "999999999.9999"},
      {Record().F_or_ES(14, 4, 999999999.99996), " 1.0000000E+09"},
      {Record().F_or_ES(14, 4, -9.9999996e99), " -1.00000E+100"},
      {Record().A(4, "ab").X(2).A(2, "cdef"), "  ab  cd"}};
  for (const auto& [record, expected] : cases) EXPECT_EQ(record.text(), expected);
}

TEST_F(TextLayer, FixedFieldsRoundAsPrintfDoes) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(1);
  for (int n = 0; n < 100'000; ++n) {
    // Halves of the last place, their neighbours, and anything else.
    const double half = (static_cast<double>(random() % 20'000'000'000) - 9'999'999'999.5) / 1e5;
    // Few of the quotients by 1e5 are exact in binary, so they lie just beside a tie. Multiples of
    // 1/64 = 0.015625 are exact, and the odd ones are true ties at five decimals.
    for (const double value : {half, std::nextafter(half, 0), half * 0.37, (n - 5e4) / 64}) {
      std::array<char, 32> expected{};
      std::snprintf(expected.data(), expected.size(), "%15.5f", value);
      ASSERT_EQ(Record().F(15, 5, value).text(), expected.data());
    }
  }
}

TEST_F(TextLayer, AFreeWriteBreaksBeforeColumn81) {
  EXPECT_EQ(free_format(), "");
  EXPECT_EQ(free_format("well ", 7, "!"), " well            7!");
  // An integer takes 12 columns, so six fill 72 and the seventh, which would end at column 84,
  // starts a new line.
  EXPECT_EQ(free_format(1, 2, 3, 4, 5, 6, 7).substr(60), "           6\n           7");
  EXPECT_EQ(free_format(1.5, -1e-5, 0.0, 100.0),
            "   1.50000000000000      -0.100000000000000E-004   0.00000000000000     \n"
            "   100.000000000000     ");
  const std::string text(78, 'x');
  // The blank at the start, 78 letters and "a" fill exactly 80 columns, so only "b" moves on,
  // behind a blank of its own.
  EXPECT_EQ(free_format(text, "a", "b"), " " + text + "a\n b");
}

TEST_F(TextLayer, WritesByRunTimeLayouts) {
  struct Case {
    const char* layout;
    std::vector<OutputItem> items;
    const char* expected;
  };
  // When items are left at the end of a layout, it starts again on a new line, and from its
  // beginning even if it ends in a group: "b" meets the A again. After the last item a trailing 2X
  // adds no blanks. The scale factor 1P lasts until 0P, so F6.1 writes 1.5 as 15.0.
  const Case cases[] = {{"( 2 i 3 )", {1, 2, 3}, "  1  2\n  3\n"},
                        {"(I1,2(1X,F4.1),2X,I7)", {1, 2.0, 3.0}, "1  2.0  3.0\n"},
                        {"(/,'it''s ',A,\" :\",T12,A2/)", {"so", "far"}, "\nit's so :  fa\n\n"},
                        {"(1PE10.2,F6.1,0P,D10.2,ES11.2E3,G10.2)",
                         {15.0, 1.5, 15.0, 15.0, 15.0},
                         "  1.50E+01  15.0  0.15D+02  1.50E+001   15.    \n"},
                        {"(A,2(I1,2('-')))", {"a", 1, 2, "b"}, "a1--2--\nb\n"}};
  for (const Case& c : cases) {
    EXPECT_EQ(written([&](File& file) { write_formatted(file, c.layout, c.items); }), c.expected);
  }
  const OutputItem one[] = {1};
  // A layout without a field for the item, such as (1X), must fail, as starting it again would
  // never use the item up. The nested counts would mean about 1e10 repeats before the I5.
  for (const char* bad : {"I5", "(I5", "(0I5)", "(I)", "(F5.1)", "(1X)", "(Q5)", "(I99999999999)",
                          "(99999(99999(1P)),I5)", "('open,I5)"}) {
    EXPECT_THAT(failure_of([&] { written([&](File& file) { write_formatted(file, bad, one); }); }),
                StartsWith("2||"))
        << bad;
  }
}

TEST_F(TextLayer, ReadsByRunTimeLayouts) {
  struct Case {
    const char* layout;
    const char* text;
    std::array<double, 3> expected;
  };
  // A field without a point gets its decimals from the layout, so "   25" in F5.1 is 2.5. Blanks
  // within a field are ignored: " 3 0" is 30 and gives 3. A line that is too short reads as
  // blanks, which are 0. A scale factor acts only on numbers without an exponent: under 2P 150
  // becomes 1.5 but 1.5E2 stays 150, and under -1P 2 becomes 20.
  const Case cases[] = {{"(2F5.1)", "  1.5   25 9999\n 3 0\n", {1.5, 2.5, 3}},
                        {"(3F5.0)", "  1.5\n", {1.5, 0, 0}},
                        {"(2P,2E6.0,-1PG4.0)", "   150 1.5E2   2\n", {1.5, 150, 20}},
                        {"(T4,F1.0,T1,F1.0/2(1X,F1.0))", "2  1\nx3x4\n", {1, 2, 3}}};
  std::array<double, 3> values{};
  for (const Case& c : cases) {
    ASSERT_TRUE(read_formatted(input(c.text), c.layout, values)) << c.layout;
    EXPECT_EQ(values, c.expected) << c.layout;
  }
  // Each of the three values needs a line of its own, and there are only two.
  EXPECT_EQ(read_formatted(input("1\n2\n"), "(F5.0)", values).status, ReadStatus::EndOfFile);
  EXPECT_EQ(read_formatted(input("1 x\n"), "(3F2.0)", values).status, ReadStatus::Error);
  // An integer field cannot fill a real value, even where the text would suit both.
  EXPECT_EQ(read_formatted(input("1 2\n"), "(3I2)", values).status, ReadStatus::Error);
}

}  // namespace
}  // namespace moravel
