// The well, line-sink and pond files: a count, then free-format records.
#pragma once

#include <string_view>
#include <vector>

#include "flow/features.h"
#include "runtime/unit_table.h"

namespace moravel {

// Each reader tells whether it succeeded. After a failure its message is on standard output, the
// records before the bad one are stored, and the file is still open: the caller's stop closes it.

// A position or a rate that is not finite is a failure, and so are two wells at the same point.
[[nodiscard]] bool READ_WELLS(UnitTable& units, std::string_view name,
                              std::vector<WELL_RECORD>& wells);

// A file may end early: a line then has the vertices that were read, and later lines have none.
[[nodiscard]] bool READ_LINES(UnitTable& units, std::string_view name,
                              std::vector<LINESINK_RECORD>& lines);

[[nodiscard]] bool READ_PONDS(UnitTable& units, std::string_view name, POND_ARRAYS& ponds);

}  // namespace moravel
