// Console messages for the status of an allocation, an open or a read.
#pragma once

#include <string_view>

#include "runtime/file.h"

namespace moravel {

// Each writes its message on `out`, standard output unless the caller of UTL_ALLOCERR chooses
// otherwise, and tells whether that was a failure. None of them stops, whatever its text says.
// An ISTAT of 0 is success.
bool UTL_ALLOCERR(File& out, int ISTAT, std::string_view NAME);
bool UTL_ALLOCCHK(File& out, int ISTAT, std::string_view NAME);
bool UTL_OPENMSG(File& out, int ISTAT, std::string_view NAME);  // reports a success too
bool UTL_READCHK(File& out, ReadStatus IOS, std::string_view NAME);

// What stands before the name in the message for a failed read.
std::string_view read_failure_text(ReadStatus status);

// Ends the process: as a failure with a message, with exit status 0 without one.
[[noreturn]] void UTL_STOP(std::string_view MSG = {});

}  // namespace moravel
