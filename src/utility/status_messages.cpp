/*
 * Turns status codes into a console line and a bool, and leaves the decision to end the job to the
 * caller; UTL_STOP ends it by throwing.
 */
#include "utility/status_messages.h"

#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/free_format.h"

namespace moravel {

bool UTL_ALLOCERR(File& out, int ISTAT, std::string_view NAME) {
  if (ISTAT != 0) write_free(out, "ERROR: PROBLEM ENCOUNTERED ALLOCATING MEMORY: ", NAME);
  return ISTAT != 0;
}

bool UTL_ALLOCCHK(File& out, int ISTAT, std::string_view NAME) {
  if (ISTAT != 0) write_free(out, "stop. error allocating memory: ", NAME);
  return ISTAT != 0;
}

bool UTL_OPENMSG(File& out, int ISTAT, std::string_view NAME) {
  write_free(out, ISTAT != 0 ? "stop. error opening input file: " : "processing file... ", NAME);
  return ISTAT != 0;
}

bool UTL_READCHK(File& out, ReadStatus IOS, std::string_view NAME) {
  if (IOS != ReadStatus::Ok) write_free(out, read_failure_text(IOS), NAME);
  return IOS != ReadStatus::Ok;
}

std::string_view read_failure_text(ReadStatus status) {
  // Every status but EndOfFile gets the second text, Ok included, so a caller tests for Ok first,
  // as UTL_READCHK does.
  return status == ReadStatus::EndOfFile ? "stop. error: end of file/record detected: "
                                         : "stop. error reading: ";
}

void UTL_STOP(std::string_view MSG) {
  // A message of blanks alone counts as none and takes the exit with status 0.
  if (trim(MSG).empty()) throw Failure(0, {}, {});
  throw Stop::with_banner(trim(MSG));
}

}  // namespace moravel
