// Opening and closing files by unit, with reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/unit_table.h"

namespace moravel {

// "Old" files are opened for reading; "unknown" ones are created or emptied, for writing.
enum class FILE_ACTION : int {
  ACTION_OPEN_OLD = 1,
  ACTION_CLOSE = 2,
  ACTION_OPEN_UNKNOWN = 3,
  ACTION_OPEN_UNKNOWN_BINARY = 4,
  ACTION_OPEN_OLD_BINARY = 5,
  ACTION_OPEN_OLD_UNFORMATTED = 6,
  ACTION_OPEN_UNKNOWN_UNFORMATTED = 7,
};

// Carries out the action on unit IU, reports the outcome on MSGUNIT and tells whether it succeeded.
// ACTION_OPEN_OLD and ACTION_CLOSE do nothing when the named file is missing. An open or a close
// that is tried and fails also closes every unit from 1 to 100.
bool OPEN_CLOSE_FILE(UnitTable& units, int IU, FILE_ACTION action, std::string_view FNAME,
                     std::optional<int> MSGUNIT = std::nullopt);

// A file that is opened through OPEN_CLOSE_FILE and reported on standard error.
class ReportedFile {
 public:
  // After a failed open, file() is not open and every read of it fails.
  static ReportedFile input(UnitTable& units, int unit, std::string_view name,
                            std::optional<int> message_unit = error_unit);

  // A failed open or close is a RuntimeError: no job may return with output lost.
  static ReportedFile output(UnitTable& units, int unit, std::string_view name);

  File& file() const { return units_[unit_]; }
  void close();

 private:
  ReportedFile(UnitTable& units, int unit, std::string_view name, std::optional<int> message_unit,
               FILE_ACTION action);
  void carry_out(FILE_ACTION action);

  UnitTable& units_;
  int unit_;
  std::string name_;
  std::optional<int> message_unit_;
  bool is_output_;
};

// The first unit above IU that is not open.
int UTL_NEXTUNIT(const UnitTable& units, int IU);

// The lowest unit from 1 up that is not open.
int UTL_FREEUNIT(const UnitTable& units);

// Leaves a name that exists as it is, and otherwise completes it with a point and EXT. FNAME is a
// blank-padded field and keeps its length. Stops when neither file exists.
void UTL_FINDFILE(std::string& FNAME, std::string_view EXT);

}  // namespace moravel
