// One tracking job, from the control file to the results.
#pragma once

#include "flow/control_block.h"
#include "flow/ranlux.h"
#include "runtime/unit_table.h"
#include "tracking/host.h"

namespace moravel {

// All that outlives a job.
struct LibraryState {
  UnitTable units;
  CONTROL_BLOCK control{};
  RANLUX_STATE random{};
};

// The work of moravel2.
void run_job(LibraryState& library, const Host& host);

}  // namespace moravel
