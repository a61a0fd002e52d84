#include "tracking/job.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/feature_setup.h"
#include "tracking/control_file.h"
#include "tracking/input_grids.h"
#include "tracking/job_units.h"
#include "tracking/particle_loop.h"
#include "tracking/result_grids.h"
#include "utility/open_close.h"

namespace moravel {
namespace {

constexpr std::int32_t job_finished = 3;

// The last seven characters are meant to be an extension such as ".pathln".
std::string end_point_name(std::string_view PATHNAME) {
  PATHNAME.remove_suffix(std::min<std::size_t>(PATHNAME.size(), 7));
  return std::string(PATHNAME) + "_CPT.out";
}

// The last grid read sets the spacing for all periods.
PERIOD_ARRAYS read_heads(LibraryState& library, const Host& host, std::string_view GRIDFILE) {
  CONTROL_BLOCK& control = library.control;
  Grid<double> HEAD(control.NCOL, control.NROW);
  ReportedFile grid = ReportedFile::input(library.units, grid_unit, GRIDFILE);
  if (host.read_heads) {
    const GridHeader header = read_whole_grid(grid.file(), HEAD);
    require_spacing(grid.file(), "DX", header.DX);
    require_spacing(grid.file(), "DY", header.DY);
    control.DX = header.DX;
    control.DY = header.DY;
    control.NODATA = header.NODATA;
  }
  grid.close();
  return {std::move(HEAD), control.NODATA};
}

// Empty when the host cuts the job short.
std::optional<std::vector<PERIOD_ARRAYS>> set_up_periods(LibraryState& library, const Host& host,
                                                         const JobDescription& job) {
  if (host.asks_to_stop()) return std::nullopt;
  std::vector<PERIOD_ARRAYS> periods;
  Vec2 first_spacing;
  for (const PERIOD_RECORD& record : job.periods) {
    PERIOD_ARRAYS& period = periods.emplace_back(read_heads(library, host, record.GRIDFILE));
    // A period's marks go by its own spacing, and the particles by that of the last.
    if (periods.size() == 1) first_spacing = library.control.spacing();
    if (host.read_heads) {
      require_same_spacing(library.control, record.GRIDFILE, first_spacing,
                           job.periods.front().GRIDFILE);
    }
    if (host.asks_to_stop()) return std::nullopt;
    SETUP_FEATURES(library.units, library.control, period, record.WELLFILE, record.LINEFILE,
                   /*VERBOSE=*/false);
  }
  return periods;
}

}  // namespace

void run_job(LibraryState& library, const Host& host) {
  UnitTable& units = library.units;
  // Hosts expect these two files, though nothing is written to them. The second stays open.
  File& summary = units.open(summary_unit, "ptsumary.dat", OpenMode::Keep);
  units.open(test_unit, "test.txt", OpenMode::Keep);

  Grid<CAPTURE_CODE> whole_array(host.CAPGRID, host.NCOLX, host.NROWX);
  const JobDescription job = read_control_file(units, library.control, host);
  ReportedFile path_file = ReportedFile::output(units, path_point_unit, host.PATHNAME);
  ReportedFile end_file =
      ReportedFile::output(units, end_point_unit, end_point_name(host.PATHNAME));
  whole_array.fill(CAPTURE_NONE);
  Grid<CAPTURE_CODE> CAPGRID(host.CAPGRID, host.NCOLX, host.NROWX);  // a lattice's counts by now

  if (const auto periods = set_up_periods(library, host, job)) {
    PathPoints paths(path_file.file(), units.error(), host.paths);
    EndPoints ends(end_file.file(), library.control, job.release, CAPGRID);
    track_particles(library.control, library.random, job, *periods, host, paths, ends);
  }

  summary.close_or_fail();
  end_file.close();
  path_file.close();
  if (const std::optional<Lattice>& lattice = job.release.lattice) {
    WRITE_CAPTURE_ASC(units, CAPGRID, lattice->origin(), lattice->LATTICE_SPACE);
  }
  // In one access, so that a request to stop that arrives just now is not overwritten.
  std::int32_t running = 0;
  host.RUNSTATUS.compare_exchange_strong(running, job_finished);
}

}  // namespace moravel
