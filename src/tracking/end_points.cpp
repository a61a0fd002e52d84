/*
 * Turns each stop of a particle into one line of text and, for a lattice, into a cell of two
 * grids. EndPoints::record updates the grids first and then takes the code for the line back from
 * CAPGRID, so a cell that RECORD_CAPTURE leaves alone passes its earlier value on to the line.
 * Without a lattice the line carries the bare status.
 */
#include "tracking/end_points.h"

#include <algorithm>
#include <optional>

namespace moravel {
namespace {

std::optional<int> nearest_flagged_well(const PERIOD_ARRAYS& period, Vec2 point) {
  std::optional<int> nearest;
  // Also the limit of the search: a well at this distance or beyond is not found. Of two wells
  // equally near, the strict comparison below keeps the one with the lower number.
  double best = 1.0e9;
  for (int w = 1; w <= period.NWELLS(); ++w) {
    const WELL_RECORD& well = period.wells[w - 1];
    const double d = distance(point, well.position());
    if (d < best && well.is_flagged_R()) {
      best = d;
      nearest = w;
    }
  }
  return nearest;
}

// The sinks are in order of y, and a flat grid can have one at every node.
bool is_near_strong_sink(const PERIOD_ARRAYS& period, Vec2 point, double reach) {
  // Needs the sinks in ascending YSTAG. With a reach of 5 and point.y at 100, the search skips
  // those below 95 and the loop ends at the first above 105, so only the sinks between get the box
  // test.
  auto sink = std::ranges::partition_point(
      period.strong_sinks, [&](const StrongSink& s) { return s.YSTAG + reach < point.y; });
  for (; sink != period.strong_sinks.end() && sink->YSTAG - reach <= point.y; ++sink) {
    if (Box::at({sink->XSTAG, sink->YSTAG}).grown(reach).contains(point)) return true;
  }
  return false;
}

}  // namespace

std::string_view status_text(STOP_STATUS status) {
  switch (status) {
    case STATUS_BOUNDARY:
      return "Boundary";
    case STATUS_WELL:
      return "2d-WellR";
    case STATUS_LINESINK:
      return "2d-LineSink";
    case STATUS_PERIOD_END:
      return "End of Stress Period";
    case STATUS_STAG_GRADIENT:
      return "Stagnation-gradient";
    case STATUS_STAG_STEPSIZE:
      return "Stagnation-stepsize";
    case STATUS_POND:
      return "2d-Pond";
    case STATUS_MAXTIME:
      return "Maxtime-exceeded";
    case STATUS_MAXSTEPS:
      return "Nptp-exceeded";
    case STATUS_INTERNAL_STAG:
      return "Internal Stagnation";
    // These two give an empty text. As there is no default label, a compiler can warn of a status
    // that the switch leaves out.
    case STATUS_NO_PARTICLE:
    case STATUS_MOVING:
      break;
  }
  return {};
}

void RECORD_CAPTURE(CAPTURE_CODE& cell, const StopEvent& stop, const PERIOD_ARRAYS& period,
                    double spacing) {
  const Vec2 point = stop.particle.position;
  if (stop.status == STATUS_WELL) {
    if (const std::optional<int> w = nearest_flagged_well(period, point)) {
      // Wells are numbered from 1, so the third one gives 10 + 3 = 13.
      cell = CAPTURE_WELL_BASE + *w;
    }
  } else if (stop.status == STATUS_INTERNAL_STAG) {
    if (is_near_strong_sink(period, point, 0.5 * spacing)) cell = CAPTURE_STRONG_SINK;
  } else {
    cell = static_cast<CAPTURE_CODE>(stop.status);
  }
}

void RECORD_TRAVEL_TIME(double& cell, const StopEvent& stop) {
  if (stop.status == STATUS_WELL) cell = stop.particle.t;
}

EndPoints::EndPoints(File& file, const CONTROL_BLOCK& control, const Release& release,
                     Grid<CAPTURE_CODE>& CAPGRID)
    : file_(file), control_(control), release_(release), CAPGRID_(CAPGRID) {
  // Without a lattice TTGRID_ stays empty, and record() touches neither grid.
  if (!release.lattice) return;
  TTGRID_ = Grid<double>(CAPGRID.columns(), CAPGRID.rows());
  TTGRID_.fill(-1.0);
}

void EndPoints::record(const StopEvent& stop, const PERIOD_ARRAYS& period) {
  int code = static_cast<int>(stop.status);
  if (const std::optional<Lattice>& lattice = release_.lattice) {
    const Cell node = lattice->node_of(stop.ip);
    RECORD_CAPTURE(CAPGRID_[node], stop, period, lattice->LATTICE_SPACE);
    RECORD_TRAVEL_TIME(TTGRID_[node], stop);
    code = CAPGRID_[node];
  }
  write(stop, code);
}

// Readers go by these columns, so an integer that is too long for its own shows as asterisks.
void EndPoints::write(const StopEvent& stop, int code) {
  const auto& [end, t, cell] = stop.particle;
  Record& record = ENDPOINT_RECORD_.clear().I(5, stop.ip);
  for (const double value : {stop.start.x, stop.start.y, 0.0, t, end.x, end.y, 0.0}) {
    record.F_or_ES(14, 4, value);
  }
  const bool has_left = stop.status == STATUS_BOUNDARY;
  for (const int value : {cell.column, cell.row, control_.INGRID}) {
    // The blank keeps neighbouring numbers apart even when one fills its seven columns. A particle
    // that left through the boundary shows 0 for its column, its row and INGRID alike.
    record.X(1).I(7, has_left ? 0 : value);
  }
  file_.write_record(record.X(1).I(7, code).X(2).A(status_text(stop.status)).text());
}

}  // namespace moravel
