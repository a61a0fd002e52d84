/*
 * Checks how UTL_NUM2STR fits a number into a given width, as fixed or exponent text. A table pins
 * exact texts and failure codes, then a sweep over magnitudes checks width, accuracy and the value
 * read back.
 */
#include "utility/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace moravel {
namespace {

using enum NumberTextStatus;

TEST(NumberText, ChoosesTheFormWithTheMostDigits) {
  struct Case {
    double value;
    int width;
    int precision;
    int form;
    const char* text;
    NumberTextStatus status = Ok;
  };
  // At width 13 the exponent form of 12345.678 holds its eight digits; at 12 it would lose one, so
  // fixed notation wins. Form 0 insists on a decimal point, which is why 123 in three columns has
  // no room there but fits with form 1. Rounding can change the form: 999.9 becomes 1E3. A failure
  // leaves the text empty.
  const Case cases[] = {{12345.678, 13, 0, 0, "1.2345678E+04"},
                        {-12345.678, 14, 0, 0, "-1.2345678E+04"},
                        {12345.678, 30, 1, 0, "1.234567800000000E+004"},
                        {12345.678, 12, 0, 0, "12345.678000"},
                        {12345.678, 12, 0, 1, "123456780E-4"},
                        {123, 3, 0, 1, "123"},
                        {-7, 2, 0, 1, "-7"},
                        {999.9, 3, 0, 1, "1E3"},
                        {0.5, 3, 0, 0, ".50"},
                        {-0.5, 3, 0, 0, "-.5"},
                        {3, 5, 0, 0, "3.000"},
                        {-0.0, 13, 0, 0, "0.0000000E+00"},
                        {0.001234, 8, 0, 0, ".0012340"},
                        {0.0001234, 8, 0, 0, "1.234E-4"},
                        {123456789, 8, 0, 0, "1.2346E8"},
                        {6.02214e23, 8, 0, 0, "6.022E23"},
                        {6.02214e23, 8, 0, 1, "60221E19"},
                        {9.99999999e9, 8, 0, 0, "10.000E9"},
                        {1.5e15, 12, 0, 0, "1500000.00E9"},
                        {1.5e15, 8, 0, 0, "1.500E15"},
                        {1.23e-10, 8, 0, 0, ".1230E-9"},
                        {-1.23e-10, 9, 0, 0, "-.1230E-9"},
                        {1e100, 6, 1, 0, "1.D100"},
                        {123, 3, 0, 0, "", NoRoom},
                        {-3, 2, 0, 0, "", NoRoom},
                        {0.001, 3, 0, 0, "", NoRoom},
                        {1, -4, 0, 1, "", NoRoom},
                        {2e39, 15, 0, 0, "", BeyondSingle},
                        {1e-276, 23, 1, 0, "", BeyondDouble},
                        {std::nan(""), 23, 1, 0, "", BeyondDouble}};
  for (const Case& c : cases) {
    const NumberText result = UTL_NUM2STR(c.value, c.width, c.precision, c.form);
    EXPECT_EQ(result.TEXT, c.text) << c.value;
    EXPECT_EQ(result.IERR, c.status) << c.value;
  }
}

TEST(NumberText, FitsAndReadsBackAtAnyMagnitude) {
  std::mt19937 random(1);
  for (int exponent = -120; exponent <= 120; ++exponent) {
    for (const double digits : {1.0, -1.23456789, 9.9999999999, -9.96}) {
      const double value = digits * std::pow(10.0, exponent);
      const int width = 10 + static_cast<int>(random() % 14);
      NumberText result = UTL_NUM2STR(value, width, 1, static_cast<int>(random() % 3));
      ASSERT_EQ(result.IERR, Ok) << value;
      EXPECT_LE(std::ssize(result.TEXT), width);
      // std::stod does not read a D exponent.
      std::ranges::replace(result.TEXT, 'D', 'E');
      EXPECT_EQ(result.RBACK, std::stod(result.TEXT));
      // A sign, a point and an exponent such as E-120 take 7 characters. Width 10 leaves 3 digits,
      // hence a relative error of up to 5 * 10^-3; the floor of 1e-15 covers the limits of a
      // double at the largest widths.
      EXPECT_NEAR(result.RBACK / value, 1, std::max(5 * std::pow(10.0, 7 - width), 1e-15));
    }
  }
}

}  // namespace
}  // namespace moravel
