/*
 * Checks opening, closing and numbering of file units, the search for files by name, keyed and
 * commented input, the status messages and the output of blanking lines. The tests share one
 * pattern: prepare files or units, call a routine, then compare its result with the text captured
 * on the output and error units. Routines that end the job are run inside failure_of, which yields
 * text with three parts split by bars, the first being a number. What a unit holds carries over
 * from one call to the next within a test, so the order of the calls matters.
 */
#include "runtime/blanks.h"
#include "utility/blanking_line.h"
#include "utility/keyed_records.h"
#include "utility/open_close.h"
#include "utility/status_messages.h"
#include "with_units.h"

namespace moravel {
namespace {

using enum FILE_ACTION;
using testing::StartsWith;
using Files = WithUnits;

TEST_F(Files, EachActionReportsAndOnlyATriedOneCleansUp) {
  struct Case {
    FILE_ACTION action;
    const char* name;
    bool succeeds;
    bool cleans_up;
    const char* report;
  };
  // An old file or one to be closed is looked up first, and its absence is reported without
  // touching other units. When the open itself is tried and fails, as for the binary file or the
  // missing directory, other files are closed too. Action 8 matches no case and is refused before
  // any attempt.
  const Case cases[] = {
      {ACTION_OPEN_OLD, "input.txt  ", true, false, "  Successfully opened file input.txt\n"},
      {ACTION_CLOSE, "input.txt", true, false, "  Successfully closed file input.txt\n"},
      {ACTION_OPEN_UNKNOWN_UNFORMATTED, " new ", true, false, "  Successfully opened file new\n"},
      {ACTION_OPEN_OLD, "absent", false, false, "\n  ERROR: file absent does not exist\n"},
      {ACTION_CLOSE, "absent", false, false, "\n  ERROR: file absent does not exist\n"},
      {ACTION_OPEN_OLD_BINARY, "absent", false, true, "\n  ERROR: problem opening file absent\n"},
      {ACTION_OPEN_UNKNOWN, "no/dir", false, true, "\n  ERROR: problem opening file no/dir\n"},
      {FILE_ACTION{8}, "input.txt", false, false, "\n  ERROR: problem opening file input.txt\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // Opened anew in each round, since a failed open may have closed it. It also creates
    // input.txt, which the first two cases need.
    const File& bystander = input("");
    EXPECT_EQ(OPEN_CLOSE_FILE(units, 10, c.action, c.name, error_unit), c.succeeds);
    EXPECT_EQ(standard_error(), c.report);
    EXPECT_EQ(bystander.is_open(), !c.cleans_up);
    EXPECT_TRUE(units.is_open(output_unit));
  }
  // Without a unit for messages the same failure is silent.
  EXPECT_FALSE(OPEN_CLOSE_FILE(units, 10, ACTION_OPEN_OLD, "absent"));
  EXPECT_EQ(standard_error(), "");
}

TEST_F(Files, ReopeningAUnitClosesItsFileAndReplacesTheNewOne) {
  write_file("second", "old contents\n");
  OPEN_CLOSE_FILE(units, 10, ACTION_OPEN_UNKNOWN, "first");
  units[10].write_record("kept");
  OPEN_CLOSE_FILE(units, 10, ACTION_OPEN_UNKNOWN, "second");
  // The record can be read back because opening "second" on unit 10 closed "first". The old
  // contents of "second" are gone as soon as it is opened.
  EXPECT_EQ(read_file("first"), "kept\n");
  EXPECT_EQ(read_file("second"), "");
}

TEST_F(Files, FindsFreeUnits) {
  for (const int unit : {1, 2, 5}) units.open(unit, "any", OpenMode::Keep);
  EXPECT_EQ(UTL_FREEUNIT(units), 3);
  // The search from 4 passes over 4, 5 and 6, although only 5 was opened here.
  EXPECT_EQ(UTL_NEXTUNIT(units, 4), 7);
}

TEST_F(Files, CompletesANameWithinItsField) {
  write_file("grid.asc", "");
  // The name is completed in place and may not grow. "grid" with four blanks has just enough room
  // for the eight characters of "grid.asc".
  for (std::string name : {"grid    ", "grid.asc"}) {
    UTL_FINDFILE(name, " asc ");
    EXPECT_EQ(name, "grid.asc");
  }
  // "grid" with three blanks is one character too short for the full name, although grid.asc
  // exists. "head" has room, but no such file exists.
  for (std::string name : {"grid   ", "head      "}) {
    const std::string given(trim(name));
    EXPECT_EQ(failure_of([&] { UTL_FINDFILE(name, "asc"); }),
              "1|\n\n STOPPING:ERROR: Can not find file(s) " + given + " OR " + given + ".asc|");
  }
}

TEST_F(Files, AKeyStandsAnywhereAndTheValueIsTheSecondWord) {
  // The key matches in either case and as the start of a longer word: "xmn" finds "xmnx", whose
  // value 1d2 is 100. On the last line the key stands at the end, yet the value is still the
  // second word, 1. Text values come back in upper case.
  File& file = input(",\tNgRd , 3 more\nxmnx 1d2\nname grid.asc\nz 1,5 dx\n");
  EXPECT_EQ(UTL_READCHUNK(file, "ngrd ", 'i').IVAL, 3);
  EXPECT_EQ(UTL_READCHUNK(file, "xmn", 'R').RVAL, 100);
  EXPECT_EQ(UTL_READCHUNK(file, "NAME", 'A').CVAL, "GRID.ASC");
  EXPECT_EQ(UTL_READCHUNK(file, "dx", 'D', ',').DVAL, 1);

  // A key without a second word counts as missing. In the last text "dx" takes columns 300 and
  // 301, so it is cut by the line limit of 300 characters.
  for (const std::string& text : {std::string(), std::string("\n"), std::string("cellsize 5"),
                                  std::string("dx"), fitted("a 5", 299) + "dx"}) {
    EXPECT_EQ(failure_of([&] { UTL_READCHUNK(input(text), "dx", 'R'); }),
              "1|\n\n STOPPING:ERROR - must list DX (UTL_READCHUNK)|");
  }
  // Here the key is found, but it is itself the second word and no number, so the failure is a
  // read error.
  EXPECT_THAT(failure_of([&] { UTL_READCHUNK(input("3 dx"), "dx", 'R'); }),
              StartsWith("2||moravel: input.txt, line 1: "));
}

TEST_F(Files, SkipsLinesThatHoldTheCommentCharacter) {
  File& file = input("# title\n0.25 # data too\nkey 1\n! last\n");
  UTL_SKIPCOMMENTS(units, input_unit, error_unit, "name");
  EXPECT_EQ(standard_error(), "");
  // The line that ended the skipping is still there to be read. The line with 0.25 is gone,
  // because a comment character anywhere drops the whole line.
  EXPECT_EQ(UTL_READCHUNK(file, "key", 'I').IVAL, 1);

  EXPECT_EQ(failure_of([&] { UTL_SKIPCOMMENTS(units, input_unit, output_unit, " name ", '!'); }),
            "1||");
  EXPECT_EQ(standard_output(), fitted("! last", 300) + "\n" +
                                   fitted("End of file encountered reading file name", 300) + "\n");
}

TEST_F(Files, StatusRoutinesReportAndReturn) {
  File& out = units.output();
  // Each call must return false for the next one to run, and below each must return true. The
  // messages therefore also prove that no call was cut off.
  EXPECT_FALSE(UTL_ALLOCERR(out, 0, "a") || UTL_ALLOCCHK(out, 0, "a") ||
               UTL_READCHK(out, ReadStatus::Ok, "a") || UTL_OPENMSG(out, 0, "a "));
  EXPECT_TRUE(UTL_ALLOCERR(out, 1, "b") && UTL_ALLOCCHK(out, -1, "c") && UTL_OPENMSG(out, 2, "d") &&
              UTL_READCHK(out, ReadStatus::EndOfFile, "e") &&
              UTL_READCHK(out, ReadStatus::Error, "f"));
  EXPECT_EQ(standard_output(),
            " processing file... a \n"
            " ERROR: PROBLEM ENCOUNTERED ALLOCATING MEMORY: b\n"
            " stop. error allocating memory: c\n"
            " stop. error opening input file: d\n"
            " stop. error: end of file/record detected: e\n"
            " stop. error reading: f\n");
  EXPECT_EQ(failure_of([] { UTL_STOP("  why "); }), "1|\n\n STOPPING:why|");
  EXPECT_EQ(failure_of([] { UTL_STOP("  "); }), "0||");
}

TEST_F(Files, WritesBlankingLines) {
  std::vector<Vec2> vertices{{12.5, 0.25}, {-1e7, 0}};
  const std::string first = "  12.5000     0.250000    \n";
  const std::string second = " -.100000E+08  0.00000    \n";
  EXPECT_EQ(written([&](File& file) { UTL_WRITEBLN(file, vertices); }),
            "          2          1\n" + first + second);
  // Closing the line repeats the first vertex and raises the count to 3. An empty line has no
  // first vertex and keeps a count of 0.
  EXPECT_EQ(written([&](File& file) { UTL_WRITEBLN(file, vertices, true); }),
            "          3          1\n" + first + second + first);
  EXPECT_EQ(written([&](File& file) { UTL_WRITEBLN(file, {}, true); }), "          0          1\n");
  // A coordinate of 1e35 ends the job, but only after the count and the vertex before it have been
  // written.
  vertices[1].y = 1e35;
  EXPECT_EQ(written([&](File& file) {
              EXPECT_EQ(failure_of([&] { UTL_WRITEBLN(file, vertices); }), "1||");
            }),
            "          2          1\n" + first);
}

}  // namespace
}  // namespace moravel
