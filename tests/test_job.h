// A job as a value that writes its input files, and the host's side of a call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "utility/vec2.h"

namespace moravel {

using HeadFunction = std::function<double(Vec2)>;

// With the conductivity and porosity of a TestJob, the water moves along +x at 0.1.
inline double uniform_flow(Vec2 p) { return 100 - 0.0025 * p.x; }

// The same, past a well at `well_position` whose zone is 200 wide far upstream.
inline constexpr Vec2 well_position{403, 254};
inline constexpr const char* one_well = "1\n403 254 50 0 0 R supply\n";
double flow_past_well(Vec2 p);

struct TestPeriod {
  HeadFunction head = uniform_flow;
  double end = 1e6;
  std::string wells{};  // the file's text; empty for no file
  std::string lines{};
  double nodata = -9999;
};

struct TestLattice {
  Vec2 origin;
  double space;
  int columns;
  int rows;
};

// A keyed grid, whose values are given by the position relative to its first node.
void write_grid(const std::string& name, const TestLattice& grid, double nodata,
                const HeadFunction& value);

// "job.ctl", on a grid of 61 by 51 nodes 10 apart. Its lines: 1-6 the header, one for each period,
// the run, dispersion and tolerance records, and the release.
struct TestJob {
  std::vector<TestPeriod> periods{{}};
  std::vector<Vec2> points{};
  std::optional<TestLattice> lattice{};
  int IDIR = -1;
  int NSTEPMAX = 5000;
  double DT0 = 30;
  int NOUT = 10;
  double TMAX = 1e9;
  std::string dispersion = "0 0 0";

  void write() const;
};

// Replaces a line of a file, counted from 1, or cuts the file off before it.
void replace_line(const std::string& name, std::size_t number, const std::string& text);
void cut_before_line(const std::string& name, std::size_t number);

// Exactly as large as the job needs, so that the sanitizers see any overrun.
struct HostMemory {
  static constexpr int untouched = -7;

  explicit HostMemory(const TestJob& job, int capacity = 200);

  std::int32_t STOREPATH = 1;
  std::int32_t PCOUNT = untouched;
  std::int32_t RUNSTATUS = 0;
  std::int32_t NCOLX;
  std::int32_t NROWX;
  std::int32_t HEADSWITCH = 0;
  std::int32_t NPTP;
  std::string PATHNAME = "result.pathln";
  std::vector<std::int32_t> CAPGRID;
  std::vector<std::int32_t> NPATH;
  std::vector<double> XPATH;
  std::vector<double> YPATH;
  std::vector<double> TPATH;
};

// A record of "result_CPT.out".
struct EndPoint {
  int particle;
  double t;
  Vec2 position;
  int code;
  std::string text;
};

std::vector<EndPoint> read_end_points();

}  // namespace moravel
