// What the host hands to a job.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

namespace moravel {

// A word that another thread of the host may read or write while the job runs.
using SharedWord = std::atomic_ref<std::int32_t>;
static_assert(SharedWord::is_always_lock_free);

// NPTP + 1 places for each particle. Their number is known only from the control file.
struct PathArrays {
  std::int32_t* NPATH;
  double* XPATH;
  double* YPATH;
  double* TPATH;
  int NPTP;
};

struct Host {
  std::string_view CTLNAME;
  std::string_view PATHNAME;
  bool STOREPATH;
  bool read_heads;

  SharedWord PCOUNT;
  SharedWord RUNSTATUS;

  // The size of CAPGRID on entry; a lattice puts its own counts there.
  std::int32_t& NCOLX;
  std::int32_t& NROWX;
  std::int32_t* CAPGRID;

  PathArrays paths;

  bool asks_to_stop() const { return RUNSTATUS.load() != 0; }
};

}  // namespace moravel
