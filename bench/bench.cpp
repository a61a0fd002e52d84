// Where a job spends its time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/dispersion.h"
#include "flow/stepper.h"
#include "test_aquifer.h"
#include "tracking/path_points.h"
#include "utility/grid_export.h"
#include "utility/keyed_grid.h"

namespace moravel {
namespace {

// The nodes run from 0 to (401 - 1) * 10 = 4000 along both axes. The starts, limits and well
// positions below must stay within that.
constexpr GridGeometry grid{401, 401, 0, 0, 10, 10};

// Regional flow past a square of wells, the first of them at (1003, 2004).
TestAquifer aquifer_with_wells(int side) {
  std::vector<WELL_RECORD> wells;
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) wells.push_back(well_at({1003.0 + 200 * i, 2004.0 + 200 * j}));
  }
  const auto head = [&](Vec2 p) {
    double h = 100 - 0.002 * p.x;
    // Each logarithm lowers the head towards its well. Nodes lie at multiples of 10 and wells at x
    // = 1003, 1203 and so on, so no node has distance 0, where the logarithm would be infinite.
    for (const WELL_RECORD& well : wells) h += 0.05 * std::log(distance(p, well.position()));
    return h;
  };
  TestAquifer aquifer(head, grid);
  aquifer.control.ACCURACY = 1e-5;
  aquifer.set_wells(wells);
  return aquifer;
}

// Steps along a path that starts again whenever it has passed `last_x`.
void step(benchmark::State& state, TestAquifer aquifer, Vec2 start, double last_x, double DT) {
  RANLUX_STATE random;
  Stepper stepper(aquifer.field(), random);
  Particle particle{start};
  for (auto _ : state) {
    // A particle that no longer moves would leave the loop timing something other than a step, so
    // the run counts as an error.
    if (stepper.MOVE(particle, DT).status != STATUS_MOVING) state.SkipWithError("it stopped");
    if (particle.position.x > last_x) particle.position = start;
  }
}

void step_in_ordinary_cells(benchmark::State& state) {
  // At y = 505 the path passes about 1500 below the only well, at (1003, 2004). The limit of 3900
  // turns the particle back before the grid ends at 4000.
  step(state, aquifer_with_wells(1), {100, 505}, 3900, 100);
}
BENCHMARK(step_in_ordinary_cells);

void step_in_a_well_zone(benchmark::State& state) {
  // The start is 12 to the left of the first well and 1 above it. The path begins again past x =
  // 997, still 6 short of that well.
  step(state, aquifer_with_wells(static_cast<int>(state.range(0))), {991, 2005}, 997, 1);
}
// The argument is the side of the square, so these runs have 1 and 100 wells.
BENCHMARK(step_in_a_well_zone)->ArgName("wells_per_side")->Arg(1)->Arg(10);

void disperse(benchmark::State& state) {
  CONTROL_BLOCK control;
  // DISPSCHEME stays 0, so the spread is worked out per component: sqrt(2 * 1 * 3) in x and sqrt(2
  // * 1 * 4) in y for this step.
  control.AL = control.AT = 1;
  RANLUX_STATE random;
  for (auto _ : state) benchmark::DoNotOptimize(DISPERSE_STEP(control, random, {3, 4}));
}
BENCHMARK(disperse);

void line_distance(benchmark::State& state) {
  std::vector<std::vector<Vec2>> rivers(20);
  for (int n = 0; n < 20; ++n) {
    // Each line climbs from y = 0 to 8 * 499 = 3992 and swings 40 to either side, while the next
    // is the same curve moved by 150.
    for (int s = 0; s < 500; ++s) rivers[n].push_back({150 * n + 40 * std::sin(s / 5.0), 8.0 * s});
  }
  const LINESINK_ARRAYS sinks = lines_through(rivers);
  int n = 0;
  for (auto _ : state) {
    // The query point moves along a slanted line as far as (2999, 3898.7), so successive searches
    // do not repeat one point.
    n = (n + 1) % 3000;
    benchmark::DoNotOptimize(sinks.LINE_DISTANCE({1.0 * n, 1.3 * n}));
  }
}
BENCHMARK(line_distance);

void read_a_grid(benchmark::State& state) {
  const std::string name = std::filesystem::temp_directory_path() / "moravel-bench.asc";
  Grid<double> heads = aquifer_with_wells(1).period.HEAD;
  UnitTable units;
  write_grid_slice(units, {heads.values().data(), 1, grid.NROW, grid.NCOL, 1, {}, {10, 10}, 0},
                   name);
  GridHeader header;
  // The file is opened anew for each pass, so the time includes the opening.
  for (auto _ : state) UTL_READASCGRD(units.open(1, name, OpenMode::Read), heads, header).require();
  state.SetItemsProcessed(state.iterations() * std::ssize(heads.values()));
  std::filesystem::remove(name);
}
BENCHMARK(read_a_grid)->Unit(benchmark::kMillisecond);

void write_a_path_record(benchmark::State& state) {
  UnitTable units;
  std::int32_t counts[2];
  double x[2], y[2], t[2];
  // The closing 0 leaves room for one point per particle, so two elements in each array serve the
  // two particles that the loop alternates between. Writing to the null device keeps the disk out
  // of the time.
  PathPoints paths(units.open(1, "/dev/null", OpenMode::ReplaceText), units.error(),
                   {counts, x, y, t, 0});
  int n = 0;
  for (auto _ : state) {
    n = (n + 1) % 10'000;
    paths.store(1 + n % 2, 1, {{0.37 * n, 4000 - 0.21 * n}, 3.3 * n});
  }
}
BENCHMARK(write_a_path_record);

}  // namespace
}  // namespace moravel
