/*
 * Writes the input files of a test job and reads back the end points of its result.
 * TestJob::write() makes a head grid for each period, the well and line files that have text, and
 * the control file that names them and ends with the release. A test can then replace or cut lines
 * to get faulty input. HostMemory sizes the caller's arrays from the same job. All file names are
 * relative, so the test needs a current directory of its own.
 */
#include "test_job.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "sandbox.h"

namespace moravel {
namespace {

std::ofstream create(const std::string& name) {
  std::ofstream file(name);
  // The default of 6 digits would round the heads, which in the uniform flow fall by only 0.025
  // from node to node.
  file.precision(15);
  return file;
}

void write_lines(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream file(name);
  for (const std::string& line : lines) file << line << '\n';
}

}  // namespace

// A rate of 50 in an aquifer of transmissivity 100.
double flow_past_well(Vec2 p) {
  // The logarithm is minus infinity at the well itself, but no node of the job's grid lies there:
  // the nearest, (400, 250), is 5 away.
  return uniform_flow(p) + 50 / (2 * std::numbers::pi * 100) * std::log(distance(p, well_position));
}

void write_grid(const std::string& name, const TestLattice& grid, double nodata,
                const HeadFunction& value) {
  std::ofstream file = create(name);
  file << "NCOLS " << grid.columns << "\nNROWS " << grid.rows << "\nXLLCENTER 0\nYLLCENTER 0\nDX "
       << grid.space << "\nDY " << grid.space << "\nNODATA_VALUE " << nodata << '\n';
  // The top row comes first, though the keys give the lower left node: with 51 rows 10 apart the
  // file starts at y = 500.
  for (double j = grid.rows - 1; j >= 0; --j) {
    for (double i = 0; i < grid.columns; ++i) file << value(grid.space * Vec2{i, j}) << ' ';
    file << '\n';
  }
}

void TestJob::write() const {
  std::ofstream control = create("job.ctl");
  control << "ngrd " << periods.size() << "\nncol 61\nnrow 51\nxmn 0\nymn 0\nzmn 0\n";
  for (int number = 0; const TestPeriod& period : periods) {
    const std::string k = std::to_string(++number);
    // The size must agree with the ncol and nrow written above.
    write_grid("heads" + k, {{}, 10, 61, 51}, period.nodata, period.head);
    if (!period.wells.empty()) write_file("wells" + k, period.wells);
    if (!period.lines.empty()) write_file("lines" + k, period.lines);
    // The names of the well and line files go in even when no such file was written.
    control << "heads" << k << " wells" << k << " lines" << k << ' ' << period.end << '\n';
  }
  control << IDIR << ' ' << NSTEPMAX << " 10 0.25 " << DT0 << (lattice ? " 0" : " -1") << " 0 0 "
          << NOUT << ' ' << TMAX << '\n'
          << dispersion << "\n0 1e-8 0.9 1e-6 0.2 0.45 0.01\n";
  if (lattice) {
    const Vec2 low = lattice->origin;
    // The upper bounds lie half a space past the last node, so rounding can neither lose nor add
    // one: 3 columns 10 apart from 0 end at 20, and xmx is 25.
    const Vec2 high = low + lattice->space * Vec2{lattice->columns - 0.5, lattice->rows - 0.5};
    control << "space " << lattice->space << "\nxmn " << low.x << "\nxmx " << high.x << "\nymn "
            << low.y << "\nymx " << high.y << "\nstart\n";
    write_grid("start", *lattice, -9999, [](Vec2) { return 1; });
  } else {
    control << "nparticles " << points.size() << '\n';
    for (const Vec2 point : points) control << point.x << ' ' << point.y << '\n';
  }
}

void replace_line(const std::string& name, std::size_t number, const std::string& text) {
  std::vector<std::string> lines = read_lines(name);
  // at() throws for a line that the file does not have, so a wrong number cannot pass unnoticed.
  lines.at(number - 1) = text;
  write_lines(name, lines);
}

void cut_before_line(const std::string& name, std::size_t number) {
  std::vector<std::string> lines = read_lines(name);
  lines.resize(number - 1);
  write_lines(name, lines);
}

// The members are set in the order of their declaration, which the later sizes rely on: XPATH
// needs NPATH, and NPATH needs CAPGRID. Each particle has room for `capacity` points, while NPTP
// is one less: 199 for 200.
HostMemory::HostMemory(const TestJob& job, int capacity)
    : NCOLX(job.lattice ? job.lattice->columns : 1),
      NROWX(job.lattice ? job.lattice->rows : 1),
      NPTP(capacity - 1),
      CAPGRID(NCOLX * NROWX, untouched),
      NPATH(job.lattice ? CAPGRID.size() : job.points.size(), untouched),
      XPATH(NPATH.size() * capacity, untouched),
      YPATH(XPATH),
      TPATH(XPATH) {}

std::vector<EndPoint> read_end_points() {
  std::vector<EndPoint> ends;
  for (const std::string& line : read_lines("result_CPT.out")) {
    // Columns count from 1, and strtod() skips the blanks that fill a field on the left. The time
    // takes columns 48 to 61, so x starts at 62 and y at 76.
    const auto number = [&](int first_column, int width) {
      return std::strtod(line.substr(first_column - 1, width).c_str(), nullptr);
    };
    ends.push_back({.particle = static_cast<int>(number(1, 5)),
                    .t = number(48, 14),
                    .position = {number(62, 14), number(76, 14)},
                    .code = static_cast<int>(number(129, 7)),
                    .text = line.substr(137)});
  }
  return ends;
}

}  // namespace moravel
