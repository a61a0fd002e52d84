/*
 * Reads the control file strictly in sequence, each step taking up where the last one left off,
 * and fills the caller's CONTROL_BLOCK and a JobDescription on the way. Early values decide what
 * is read later: NPER gives the number of period lines, KCONST tells whether the name of a
 * conductivity grid follows, and the sign of NPART chooses between a list of points and a lattice.
 * The grids so named are read on units of their own, in the middle of the sequence. A value that
 * breaks a rule ends the reading with a Stop.
 */
#include "tracking/control_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "runtime/failure.h"
#include "runtime/free_format.h"
#include "tracking/input_grids.h"
#include "tracking/job_units.h"
#include "utility/keyed_records.h"
#include "utility/open_close.h"
#include "utility/surfer_grid.h"
#include "utility/text.h"

namespace moravel {
namespace {

using std::to_string;

constexpr std::size_t name_length = 200;

class ControlFileReader {
 public:
  ControlFileReader(UnitTable& units, CONTROL_BLOCK& control, const Host& host)
      : units_(units),
        control_(control),
        host_(host),
        input_(ReportedFile::input(units, control_unit, host.CTLNAME)),
        file_(input_.file()) {}

  // Callable only on a temporary, because it can run just once: it uses up the input and moves
  // job_ out.
  JobDescription read() && {
    skip_comments();
    read_header();
    skip_comments();
    for (int k = 0; k < control_.NPER; ++k) job_.periods.push_back(read_period(k + 1));
    skip_comments();
    const int NPART = read_run_record();
    // The grid's name stands between the run record and the dispersion record, so it has to be
    // read here. DX and DY are set on this path alone; a positive KCONST leaves them as they were.
    if (job_.conductivity.KCONST <= 0) read_conductivity_grid();
    read_dispersion_record();
    read_tolerance_record();
    skip_comments();
    require(NPART <= 0, "NPART must be negative (a list of points) or 0 (a lattice)");
    if (NPART < 0) {
      job_.release.points = read_points();
    } else {
      job_.release.lattice = read_lattice();
    }
    input_.close();
    return std::move(job_);
  }

 private:
  void skip_comments() { UTL_SKIPCOMMENTS(units_, control_unit, error_unit, host_.CTLNAME); }
  int keyed_integer(std::string_view key) { return UTL_READCHUNK(file_, key, 'I').IVAL; }
  double keyed_real(std::string_view key) { return UTL_READCHUNK(file_, key, 'R').RVAL; }

  std::string next_line() {
    std::string_view line;
    file_.read_line(line).require();
    return std::string(line);
  }

  // Each condition is written so that a NaN fails it.
  void require(bool condition, const std::string& rule) const {
    if (!condition) throw Stop("ERROR: " + file_.bad_line(rule).problem);
  }

  void read_header() {
    control_.NPER = keyed_integer("ngrd");
    control_.NCOL = keyed_integer("ncol");
    control_.NROW = keyed_integer("nrow");
    control_.NLAY = 1;
    control_.XORIG = keyed_real("xmn");
    control_.YORIG = keyed_real("ymn");
    // Read for its place in the file; the value is dropped.
    keyed_real("zmn");
  }

  PERIOD_RECORD read_period(int k) {
    const std::string period = "period " + to_string(k);
    std::string line = next_line();
    // The words are positions in `line`, which must therefore stay unchanged until the record is
    // complete.
    const std::vector<Word> words = UTL_PARSEWORDS(line, 4).found;
    require(words.size() == 4, period + " needs three file names and an end time");
    require(words[3].IEND <= record_length,
            "the end time of " + period + " runs past column " + to_string(record_length));
    // A name of 200 characters passes and one of 201 stops the job, whereas read_lattice cuts the
    // name of its grid to that length.
    const auto name = [&](const Word& word) {
      require(word.in(line).size() <= name_length,
              "a file name of " + period + " is longer than " + to_string(name_length));
      return std::string(word.in(line));
    };
    PERIOD_RECORD record{name(words[0]), name(words[1]), name(words[2])};
    convert_word(file_, words[3].in(line), record.TEND).require();
    return record;
  }

  // Returns NPART, whose sign chooses the kind of release.
  int read_run_record() {
    RUN_RECORD& run = job_.run;
    int NPART = 0;
    double unused_real = 0;
    int unused_integer = 0;
    // The arguments stand in the order of the values in the record. The two unused ones take up
    // the places between NPART and NOUT; without them NOUT and TMAX would be filled from the wrong
    // values.
    read_free(file_, control_.IDIR, run.NSTEPMAX, job_.conductivity.KCONST, control_.POROSITY,
              run.DT0, NPART, unused_real, unused_integer, run.NOUT, run.TMAX)
        .require();
    require(control_.POROSITY > 0, "POROSITY must be above 0");
    // A NaN is not <= 0, so in read() it would pass for a constant conductivity and no grid would
    // be read.
    require(!std::isnan(job_.conductivity.KCONST), "KCONST must be a number");
    require(!std::isnan(run.DT0), "DT0 must be a number");
    return NPART;
  }

  void read_conductivity_grid() {
    std::string KGRID_NAME;
    read_free(file_, TextItem{KGRID_NAME, name_length}).require();
    ReportedFile grid = ReportedFile::input(units_, grid_unit, KGRID_NAME);
    // ReportedFile::input can return with the file not open, so this has to be settled before the
    // grid is read.
    if (!grid.file().is_open()) throw RuntimeError(KGRID_NAME + ": the file cannot be opened");
    // The size comes from the control file's header, so read_header must have run before.
    job_.conductivity.KGRID = Grid<double>(control_.NCOL, control_.NROW);
    const GridHeader header = UTL_READSRFGRD(grid.file(), job_.conductivity.KGRID);
    control_.DX = header.DX;
    control_.DY = header.DY;
    job_.conductivity.NODATA = header.NODATA;
    grid.close();
  }

  void read_dispersion_record() {
    read_free(file_, control_.AL, control_.AT, control_.DISPSCHEME).require();
    require(control_.AL >= 0, "AL must be 0 or more");
    require(control_.AT >= 0, "AT must be 0 or more");
  }

  void read_tolerance_record() {
    double unused = 0;
    read_free(file_, unused, control_.EPS, control_.SAFETY, control_.ACCURACY, control_.REDUCE,
              control_.MAXSTEPFRAC, control_.STRONGTHR)
        .require();
    require(control_.ACCURACY > 0, "ACCURACY must be above 0");
    require(!std::isnan(control_.REDUCE), "REDUCE must be a number");
    require(!std::isnan(control_.MAXSTEPFRAC), "MAXSTEPFRAC must be a number");
  }

  // The list grows as it is read, so a count that the file does not live up to costs no memory.
  std::vector<Vec2> read_points() {
    std::vector<Vec2> points;
    // NPART gives only the choice of a list; the number of points comes from this key. It is read
    // once, and 0 or less gives an empty list.
    for (int left = keyed_integer("nparticles"); left > 0; --left) {
      Vec2& point = points.emplace_back();
      read_free(file_, point.x, point.y).require();
    }
    return points;
  }

  Lattice read_lattice() {
    Lattice lattice;
    const double space = keyed_real("space");
    // Comes before the two divisions by `space`, which can then not be by zero.
    require(space > 0, "space (LATTICE_SPACE) must be above 0");
    lattice.LATTICE_XMIN = keyed_real("xmn");
    // Counts the nodes from xmn up to xmx, both ends included: 0 to 10 with a space of 3 gives
    // trunc(3.33) + 1 = 4, for 0, 3, 6 and 9. The count stays a double until it is checked, since
    // casting a NaN or a value beyond int would be undefined.
    const double NCOLX = std::trunc((keyed_real("xmx") - lattice.LATTICE_XMIN) / space) + 1;
    require(NCOLX >= 1, "xmn and xmx leave the lattice no column (NCOLX)");
    lattice.LATTICE_YMIN = keyed_real("ymn");
    const double NROWX = std::trunc((keyed_real("ymx") - lattice.LATTICE_YMIN) / space) + 1;
    require(NROWX >= 1, "ymn and ymx leave the lattice no row (NROWX)");
    // With both counts at least 1, a product within int means that each count is within int too,
    // which the casts below need.
    require(NCOLX * NROWX <= std::numeric_limits<int>::max(),
            "the lattice's node count (NPART, NCOLX by NROWX) exceeds 32 bits");
    // Has to come before STARTGRID is made, which takes its size from the host's new counts.
    hand_counts_to_host(static_cast<int>(NCOLX), static_cast<int>(NROWX));

    std::string STARTGRID_NAME = next_line().substr(0, name_length);
    UTL_TAB2BLANK(STARTGRID_NAME);
    File& grid = ReportedFile::input(units_, start_grid_unit, STARTGRID_NAME).file();
    lattice.STARTGRID = Grid<double>(host_.NCOLX, host_.NROWX);
    // Stored jobs rely on this: "space" gives the counts, but the grid's DY spaces the nodes.
    lattice.LATTICE_SPACE = read_whole_grid(grid, lattice.STARTGRID).DY;
    require_spacing(grid, "DY", lattice.LATTICE_SPACE);
    grid.close_or_fail();
    return lattice;
  }

  void hand_counts_to_host(int columns, int rows) const {
    // The max keeps two negative sizes from giving a positive room, as -5 by -4 would give 20. The
    // products are taken in 64 bits, where two 32-bit counts cannot overflow. Only the total
    // matters: a lattice of 20 by 5 fits a host array of 10 by 10.
    const std::int64_t room = std::int64_t{std::max(host_.NCOLX, 0)} * std::max(host_.NROWX, 0);
    require(std::int64_t{columns} * rows <= room,
            "the lattice of " + to_string(columns) + " by " + to_string(rows) +
                " nodes exceeds the host's CAPGRID, whose NCOLX by NROWX is " +
                to_string(host_.NCOLX) + " by " + to_string(host_.NROWX));
    // These are references into the host's own memory, so a const Host still lets them be set. The
    // message above needs their old values, so they change only after the check.
    host_.NCOLX = columns;
    host_.NROWX = rows;
  }

  UnitTable& units_;
  CONTROL_BLOCK& control_;
  const Host& host_;
  // Must stay declared before file_, which is bound to its file: members are initialised in the
  // order of their declaration.
  ReportedFile input_;
  File& file_;
  JobDescription job_;
};

}  // namespace

JobDescription read_control_file(UnitTable& units, CONTROL_BLOCK& control, const Host& host) {
  return ControlFileReader(units, control, host).read();
}

}  // namespace moravel
