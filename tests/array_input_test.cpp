/*
 * Tests the way from a control record to a filled array: UTL_READCTRL takes the record, and a
 * reader for one or two dimensions uses the result as a constant or as a description of the data
 * that follow. Failures are compared as whole texts.
 */
#include "utility/array_input.h"

#include <array>
#include <limits>

#include "runtime/blanks.h"
#include "with_units.h"

namespace moravel {
namespace {

using testing::ElementsAre;
using ArrayInput = WithUnits;

std::string control_record(const char* LOCAT, const char* CNSTNT, const char* FMTIN,
                           const char* IPRN = "0") {
  // The fields fill columns 1 to 10, 11 to 20 and 21 to 40, and IPRN starts in column 41.
  return fitted(LOCAT, 10) + fitted(CNSTNT, 10) + fitted(FMTIN, 20) + IPRN + "\n";
}

TEST_F(ArrayInput, ReadsTheArraysThatControlRecordsAnnounce) {
  // Each read leaves the file at the next control record, so the reads below must keep this order.
  // In the second array the first row spans two lines and the 99 is dropped, as the next row
  // starts on a new line. In the third, F3.1 makes " 10" 1.0, which the factor 10 turns into 10.
  File& file = input(control_record("0", "2.5", "") +                             //
                     control_record("-1", "2", "(FREE)") + "1\n2 99\n3 4\n" +     //
                     control_record("5", "10", "(3F3.1)") + " 10 20 30\n 40\n" +  //
                     control_record("1", "2.5", "(2I3)") + "  3 -3\n  1  0\n");
  std::array<double, 4> reals{};
  Grid<double> A(reals.data(), 2, 2);
  UTL_READ2DREAL(A, UTL_READCTRL(file, "a"), "a");
  EXPECT_THAT(reals, ElementsAre(2.5, 2.5, 2.5, 2.5));
  UTL_READ2DREAL(A, UTL_READCTRL(file, "a"), "a");
  EXPECT_THAT(reals, ElementsAre(2, 4, 6, 8));
  UTL_READ1DREAL(reals, UTL_READCTRL(file, "a"), "a");
  EXPECT_THAT(reals, ElementsAre(10, 20, 30, 40));

  std::array<int, 4> integers{};
  Grid<int> IA(integers.data(), 2, 2);
  UTL_READ2DINT(IA, UTL_READCTRL(file, "a"), "a");
  // Products are cut toward zero: 3 and -3 times 2.5 give 7 and -7.
  EXPECT_THAT(integers, ElementsAre(7, -7, 2, 0));
  UTL_READ2DINT(IA, {.CNSTNT = -2.7}, "a");
  EXPECT_EQ(integers[3], -2);
  UTL_READ2DINT(IA, {.CNSTNT = 1e300}, "a");
  // A constant too large for an int is held at the limit.
  EXPECT_EQ(integers[3], std::numeric_limits<int>::max());

  // With 10 as the last argument the format starts at the field's eleventh character.
  EXPECT_EQ(UTL_READCTRL(input(control_record("1", "1", "0123456789(10F12.4)")), "a", 10).FMTIN,
            "(10F12.4) ");
}

TEST_F(ArrayInput, AnIntegerRowGetsASecondAttempt) {
  std::array<int, 3> integers{};
  Grid<int> IA(integers.data(), 3, 1);
  UTL_READ2DINT(IA, {&input("    1    x\n2 9\n3\n"), "(3I5)", 1}, "a");
  // Each value is the first on its line; the x and the 9 are passed over.
  EXPECT_THAT(integers, ElementsAre(1, 2, 3));
  UTL_READ2DINT(IA, {&input("4 9\n5\n6\n"), "* ", 1}, "a");
  EXPECT_THAT(integers, ElementsAre(4, 5, 6));
}

TEST_F(ArrayInput, AFailedReadStopsWithTheName) {
  const std::string end = "1| stop. error: end of file/record detected: K ";
  const std::string error = "1| stop. error reading: K ";
  Grid<double> A(1, 2);
  Grid<int> IA(1, 2);
  EXPECT_EQ(failure_of([&] { UTL_READ2DREAL(A, {&input("1\n"), "*"}, "K "); }), end + " array|");
  EXPECT_EQ(failure_of([&] {
              UTL_READ1DREAL(A.values(), {&input("1 2\n"), "*"}, "K ");
            }),
            error + " array|");
  EXPECT_EQ(failure_of([&] { UTL_READ2DINT(IA, {&input("1\n"), "(I1)"}, "K "); }), end + "|");
  EXPECT_EQ(failure_of([&] { UTL_READ2DINT(IA, {&input("x\n"), "(I1)"}, "K "); }), error + "|");
  EXPECT_EQ(failure_of([&] {
              UTL_READ2DINT(IA, {&input("1\n2\n"), "(I5.3)"}, "K ");
            }),
            error + "|");
  EXPECT_EQ(failure_of([&] { UTL_READCTRL(input(""), "K "); }), end + "|");
  // A blank IPRN is an error, not a 0.
  EXPECT_EQ(failure_of([&] { UTL_READCTRL(input(control_record("0", "1", "", "")), "K "); }),
            "1||error converting to integer number");
}

}  // namespace
}  // namespace moravel
