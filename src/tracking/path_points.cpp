/*
 * Sends each path point to two places: the host's arrays while the particle's row has room, and
 * the path-point file in either case.
 */
#include "tracking/path_points.h"

#include <cstddef>
#include <string>
#include <utility>

namespace moravel {

void PathPoints::store(int ip, int k, const Particle& particle) {
  store_in_arrays(ip, particle);
  Record& record = PATHPOINT_RECORD_.clear();
  for (const double value : {particle.position.x, particle.position.y, particle.t}) {
    record.F_or_ES(15, 5, value);
  }
  file_.write_record(record.X(1).I(7, ip).I(7, k).text());
}

void PathPoints::store_in_arrays(int ip, const Particle& particle) {
  if (std::exchange(current_particle_, ip) != ip) NSTORED_ = 0;
  if (NSTORED_ <= arrays_.NPTP) {
    const std::size_t rows = static_cast<std::size_t>(arrays_.NPTP) + 1;
    // A particle has NPTP + 1 places. With NPTP = 2, particle 2 starts at (2 - 1) * 3 + 0 = 3 and
    // may fill places 3 to 5.
    const std::size_t place = (ip - 1) * rows + NSTORED_++;
    arrays_.XPATH[place] = particle.position.x;
    arrays_.YPATH[place] = particle.position.y;
    arrays_.TPATH[place] = particle.t;
  } else if (!std::exchange(warned_, true)) {
    console_.write_record("WARNING: the path arrays are too short (NPTP is " +
                          std::to_string(arrays_.NPTP) + "); the full paths are in " +
                          file_.name());
  }
  // Counts only the points in the arrays, so it stops at NPTP + 1.
  arrays_.NPATH[ip - 1] = NSTORED_;
}

}  // namespace moravel
