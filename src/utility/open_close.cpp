/*
 * Opens and closes files by unit number, with messages on an optional unit, and finds free units
 * and existing file names. A ReportedFile opens its unit on construction through carry_out, and
 * close() goes the same way, so both pass through OPEN_CLOSE_FILE. A failure there becomes an
 * exception for an output, whereas an input ends with its unit closed.
 */
#include "utility/open_close.h"

#include <limits>

#include "runtime/blanks.h"
#include "runtime/failure.h"

namespace moravel {
namespace {

using enum FILE_ACTION;

constexpr int last_unit_cleaned_up = 100;
constexpr std::size_t message_length = 300;

std::optional<OpenMode> open_mode(FILE_ACTION action) {
  switch (action) {
    case ACTION_OPEN_OLD:
    case ACTION_OPEN_OLD_BINARY:
    case ACTION_OPEN_OLD_UNFORMATTED:
      return OpenMode::Read;
    case ACTION_OPEN_UNKNOWN:
      return OpenMode::ReplaceText;
    case ACTION_OPEN_UNKNOWN_BINARY:
    case ACTION_OPEN_UNKNOWN_UNFORMATTED:
      return OpenMode::ReplaceBinary;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool OPEN_CLOSE_FILE(UnitTable& units, int IU, FILE_ACTION action, std::string_view FNAME,
                     std::optional<int> MSGUNIT) {
  const auto report = [&](std::string_view before, std::string_view after = {}) {
    if (!MSGUNIT) return;
    units[*MSGUNIT].write_record(std::string(before).append(trim(FNAME)).append(after));
  };
  const std::string_view name = trim_right(FNAME);
  const bool closing = action == ACTION_CLOSE;
  // Only these two actions are tested for existence; the other OLD actions go straight to the
  // open. A missing file returns here, without the clean-up of units further down.
  if ((closing || action == ACTION_OPEN_OLD) && !file_exists(name)) {
    report("\n  ERROR: file ", " does not exist");
    return false;
  }

  const std::optional<OpenMode> mode = open_mode(action);
  if (closing ? units[IU].close() : mode && units[IU].open(name, *mode)) {
    report(closing ? "  Successfully closed file " : "  Successfully opened file ");
    return true;
  }
  // The report must come before the loop: one failed open or close closes units 1 to 100, not just
  // IU, and the message unit may be among them.
  report(closing ? "\n  ERROR: problem closing file " : "\n  ERROR: problem opening file ");
  if (closing || mode) {  // an unknown action has tried nothing
    for (int unit = 1; unit <= last_unit_cleaned_up; ++unit) units[unit].close_or_fail();
  }
  return false;
}

ReportedFile ReportedFile::input(UnitTable& units, int unit, std::string_view name,
                                 std::optional<int> message_unit) {
  return {units, unit, name, message_unit, ACTION_OPEN_OLD};
}

ReportedFile ReportedFile::output(UnitTable& units, int unit, std::string_view name) {
  return {units, unit, name, error_unit, ACTION_OPEN_UNKNOWN};
}

ReportedFile::ReportedFile(UnitTable& units, int unit, std::string_view name,
                           std::optional<int> message_unit, FILE_ACTION action)
    : units_(units),
      unit_(unit),
      name_(name),
      message_unit_(message_unit),
      is_output_(action == ACTION_OPEN_UNKNOWN) {
  // Called in the body because carry_out reads the members set above.
  carry_out(action);
}

void ReportedFile::close() { carry_out(ACTION_CLOSE); }

void ReportedFile::carry_out(FILE_ACTION action) {
  if (OPEN_CLOSE_FILE(units_, unit_, action, name_, message_unit_)) return;
  if (is_output_) throw RuntimeError(std::string(trim(name_)) + ": the output cannot be written");
  // A missing file leaves the unit as it was, and what it held must not be read in its place.
  file().close_or_fail();
}

// The search starts above IU, so with 11 open an IU of 10 gives 12. The number is not reserved:
// until it is opened, a second call returns the same one.
int UTL_NEXTUNIT(const UnitTable& units, int IU) {
  do {
    // Tested before the increment, which would overflow.
    if (IU == std::numeric_limits<int>::max()) throw RuntimeError("no unit number is left");
  } while (units.is_open(++IU));
  return IU;
}

int UTL_FREEUNIT(const UnitTable& units) { return UTL_NEXTUNIT(units, 0); }

// The size of FNAME is the width of its field and is kept. When no file "grid" exists and EXT is
// "asc", a field of 8 can take "grid.asc", while one of 7 stops even if that file exists.
void UTL_FINDFILE(std::string& FNAME, std::string_view EXT) {
  if (file_exists(trim_right(FNAME))) return;
  const std::string given(trim(FNAME));
  const std::string completed = given + "." + std::string(trim(EXT));
  // A name that the field would cut is not the name that was looked for.
  if (completed.size() > FNAME.size() || !file_exists(completed)) {
    const std::string message = "ERROR: Can not find file(s) " + given + " OR " + completed;
    throw Stop::with_banner(trim(fitted(message, message_length)));
  }
  FNAME = fitted(completed, FNAME.size());
}

}  // namespace moravel
