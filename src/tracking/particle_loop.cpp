#include "tracking/particle_loop.h"

#include <optional>
#include <vector>

#include "flow/capture.h"
#include "flow/stepper.h"

namespace moravel {
namespace {

// A period, ready for particles.
struct Period {
  int k;
  double TEND;
  bool is_last;
  const PERIOD_ARRAYS& arrays;
  Stepper stepper;
  Sinks sinks;
};

class Tracker {
 public:
  Tracker(const RUN_RECORD& run, double REDUCE, const Host& host, PathPoints& paths,
          EndPoints& ends)
      : run_(run), REDUCE_(REDUCE), host_(host), paths_(paths), ends_(ends) {}

  void track(int ip, Vec2 start, std::span<Period> periods) {
    Particle particle{start};
    for (Period& period : periods) {
      if (host_.asks_to_stop()) return;
      const STOP_STATUS status = TRACK_PERIOD(ip, particle, period);
      if (status == STATUS_MOVING) continue;
      ends_.record({ip, start, particle, status}, period.arrays);
      if (!resumes(status)) return;
      particle.t = period.TEND;
    }
  }

 private:
  // Returns STATUS_MOVING when the particle goes on into the next period.
  // Steps are not cut at the period's end or at TMAX, and every period takes at least one: the
  // clock passes both, and a particle that resumes beyond TMAX can still be captured. Stored
  // results rely on that.
  STOP_STATUS TRACK_PERIOD(int ip, Particle& particle, Period& period) {
    const auto store_point = [&] {
      if (host_.STOREPATH) paths_.store(ip, period.k, particle);
    };
    store_point();
    if (run_.NSTEPMAX < 1) return STATUS_MOVING;

    for (int step = 1;; ++step) {
      STOP_STATUS status = period.stepper.MOVE(particle, time_step(particle, period)).status;

      const bool at_end = particle.t >= period.TEND;
      if (at_end && !period.is_last && !meets_well_or_line_sink(particle, period)) return status;

      // Each code replaces the one before it.
      if (at_end) status = STATUS_PERIOD_END;
      if (particle.t >= run_.TMAX) status = STATUS_MAXTIME;
      if (step == run_.NSTEPMAX) status = STATUS_MAXSTEPS;
      status = period.sinks.CHECK_CAPTURE(particle, status);

      if (status != STATUS_MOVING) {
        store_point();
        return status;
      }
      if (host_.STOREPATH && run_.NOUT != 0 && step % run_.NOUT == 0) store_point();
    }
  }

  // Nothing else keeps a particle from crossing into the next period. The test is made on a copy,
  // since a particle that crosses keeps the cell that MOVE gave it.
  static bool meets_well_or_line_sink(Particle particle, const Period& period) {
    const STOP_STATUS status = period.sinks.CHECK_CAPTURE(particle, STATUS_MOVING);
    return status == STATUS_WELL || status == STATUS_LINESINK;
  }

  // Every step starts again from the base step. A particle has no cell before its first.
  double time_step(const Particle& particle, const Period& period) const {
    const bool near_sink = period.arrays.in_well_zone(particle.cell) ||
                           period.arrays.STAGMAP.value_or_zero(particle.cell) != 0;
    return near_sink ? REDUCE_ * run_.DT0 : run_.DT0;
  }

  const RUN_RECORD& run_;
  double REDUCE_;
  const Host& host_;
  PathPoints& paths_;
  EndPoints& ends_;
};

}  // namespace

void track_particles(CONTROL_BLOCK& control, RANLUX_STATE& random, const JobDescription& job,
                     std::span<const PERIOD_ARRAYS> periods, const Host& host, PathPoints& paths,
                     EndPoints& ends) {
  std::vector<Period> ready;
  ready.reserve(periods.size());
  for (const PERIOD_ARRAYS& arrays : periods) {
    const int k = static_cast<int>(ready.size()) + 1;
    ready.push_back({k, job.periods[k - 1].TEND, k == control.NPER, arrays,
                     Stepper(FlowField(control, job.conductivity, arrays), random),
                     Sinks(control, arrays)});
  }

  Tracker tracker(job.run, control.REDUCE, host, paths, ends);
  host.PCOUNT.store(0);
  for (int ip = 0; ip < job.release.NPART();) {
    host.PCOUNT.store(++ip);
    const std::optional<Vec2> start = job.release.start_of(ip);
    if (start) tracker.track(ip, *start, ready);
  }
}

}  // namespace moravel
