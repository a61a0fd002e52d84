// The control file, and the conductivity and start-cell grids that it names.
#pragma once

#include "flow/control_block.h"
#include "runtime/unit_table.h"
#include "tracking/host.h"
#include "tracking/job_description.h"

namespace moravel {

// Reads the host's CTLNAME into `control` and the result. For a lattice, sets the host's NCOLX and
// NROWX. Stops on a value with which no job could give a sound answer.
JobDescription read_control_file(UnitTable& units, CONTROL_BLOCK& control, const Host& host);

}  // namespace moravel
