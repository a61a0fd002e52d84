// The points of the particles' paths, in the path-point file and in the host's arrays.
#pragma once

#include <cstdint>

#include "flow/particle.h"
#include "runtime/file.h"
#include "runtime/record.h"
#include "tracking/host.h"

namespace moravel {

class PathPoints {
 public:
  PathPoints(File& file, File& console, const PathArrays& arrays)
      : file_(file), console_(console), arrays_(arrays) {}

  // A particle's points must come in one run. Those for which the arrays have no room still go to
  // the file, with one warning on the console.
  void store(int ip, int k, const Particle& particle);

 private:
  void store_in_arrays(int ip, const Particle& particle);

  File& file_;
  File& console_;
  PathArrays arrays_;
  Record PATHPOINT_RECORD_;
  int current_particle_ = 0;
  std::int32_t NSTORED_ = 0;
  bool warned_ = false;
};

}  // namespace moravel
