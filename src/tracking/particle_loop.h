// Every particle through every period.
#pragma once

#include <span>

#include "flow/control_block.h"
#include "flow/period_arrays.h"
#include "flow/ranlux.h"
#include "tracking/end_points.h"
#include "tracking/host.h"
#include "tracking/job_description.h"
#include "tracking/path_points.h"

namespace moravel {

// Counts the particles in the host's PCOUNT, and looks at its RUNSTATUS before each period of each
// particle. Once that is not 0, the particles that are left are only counted.
void track_particles(CONTROL_BLOCK& control, RANLUX_STATE& random, const JobDescription& job,
                     std::span<const PERIOD_ARRAYS> periods, const Host& host, PathPoints& paths,
                     EndPoints& ends);

}  // namespace moravel
