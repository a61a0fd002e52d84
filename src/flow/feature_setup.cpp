/*
 * Fills in a period from its heads and its two feature files. SETUP_FEATURES searches the heads
 * for stagnation points, then reads the wells, then the line sinks, and leaves the results in the
 * PERIOD_ARRAYS it is given. The maps depend on this order: wells are marked once they have been
 * read, and line nodes once the line sinks are built. A file that is present but cannot be read
 * ends the setup with an exception.
 */
#include "flow/feature_setup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "flow/feature_files.h"
#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/free_format.h"

namespace moravel {
namespace {

// Calls mark(entry) for the node and its eight neighbours, as far as they lie in the map.
template <class T, class Mark>
void mark_nine_nodes(Grid<T>& map, Cell centre, Mark mark) {
  // Cell indices saturate for far points, so an extreme centre is turned away before adding an
  // offset could overflow. A centre one step outside passes: from column 0, nodes in column 1 are
  // still marked.
  if (centre.column < 0 || centre.column - 1 > map.columns()) return;
  if (centre.row < 0 || centre.row - 1 > map.rows()) return;
  for (const int j : {-1, 0, 1}) {
    for (const int i : {-1, 0, 1}) {
      if (const Cell node = centre + Cell{i, j}; map.contains(node)) mark(map[node]);
    }
  }
}

void add_strong_sink(const GridGeometry& grid, PERIOD_ARRAYS& period, Cell node) {
  // The map is made with the first strong sink, so this test must come before the push.
  if (period.strong_sinks.empty()) period.STAGMAP = Grid<int>(grid.NCOL, grid.NROW);
  const Vec2 position = grid.position(node);
  period.strong_sinks.push_back({node.column, node.row, position.x, position.y});
  // A later sink overwrites nodes it shares with an earlier one; wells do the opposite.
  mark_nine_nodes(period.STAGMAP, node, [&](int& sink) { sink = period.NSTRONG(); });
}

// Finds the inner nodes that no neighbour lies below, keeps the strong ones and counts them all.
std::int64_t find_stagnation_points(const CONTROL_BLOCK& control, PERIOD_ARRAYS& period) {
  const Grid<double>& HEAD = period.HEAD;
  std::int64_t NSTAG = 0;
  // Starting at 2 and stopping before the last row and column ensures that all four neighbours
  // exist.
  for (int j = 2; j < HEAD.rows(); ++j) {
    for (int i = 2; i < HEAD.columns(); ++i) {
      const double head = HEAD[{i, j}];
      const std::array around{HEAD[{i - 1, j}], HEAD[{i + 1, j}], HEAD[{i, j - 1}],
                              HEAD[{i, j + 1}]};
      // Equal heads pass, so nodes within a flat area count too. A neighbour without data rules
      // the node out.
      const auto is_not_below = [&](double h) { return h >= head && !period.is_nodata(h); };
      if (!std::ranges::all_of(around, is_not_below) || period.is_nodata(head)) continue;
      ++NSTAG;
      // With a threshold of 0.5 and a head of 10, neighbours at 10.5 or more make the sink strong;
      // one at 10.4 leaves it only counted.
      if (std::ranges::all_of(around, [&](double h) { return h - head >= control.STRONGTHR; })) {
        add_strong_sink(control, period, {i, j});
      }
    }
  }
  return NSTAG;
}

void write_summary(File& out, std::int64_t NSTAG, int NSTRONG) {
  Record text;
  text.A("\n").X(5).A("** Moravel found").I(4, NSTAG).X(1);
  text.A("internal stagnation point(s) in the grid;\n");
  text.X(8).A("of which").I(4, NSTRONG).X(1).A("are strong sinks.\n");
  text.X(8).A("Particles trapped by these STRONG point(s) are flagged in capture.out with ");
  out.write_record(text.A("negative numbers.\n").text());
}

bool is_present(File& out, std::string_view name, bool VERBOSE) {
  if (file_exists(name)) return true;
  if (VERBOSE) {
    write_free(out, "WARNING: file ", name, " does not exist!");
    write_free(out, "Ignoring and moving on.");
  }
  return false;
}

Stop bad_file(std::string_view name) {
  return Stop::on_output(free_format("Error in file ", name, ".  Terminating program."));
}

}  // namespace

void SETUP_FEATURES(UnitTable& units, const CONTROL_BLOCK& control, PERIOD_ARRAYS& period,
                    std::string_view WELLFILE, std::string_view LINEFILE, bool VERBOSE) {
  WELLFILE = trim(WELLFILE);
  LINEFILE = trim(LINEFILE);
  File& out = units.output();

  const std::int64_t NSTAG = find_stagnation_points(control, period);
  if (VERBOSE) write_summary(out, NSTAG, period.NSTRONG());

  if (const bool WELLSON = is_present(out, WELLFILE, VERBOSE); WELLSON) {
    if (!READ_WELLS(units, WELLFILE, period.wells)) throw bad_file(WELLFILE);
    MARK_WELL_CELLS(control, period);
  }

  if (const bool LINESON = is_present(out, LINEFILE, VERBOSE); LINESON) {
    std::vector<LINESINK_RECORD> lines;
    if (!READ_LINES(units, LINEFILE, lines)) throw bad_file(LINEFILE);
    period.line_sinks = LINESINK_ARRAYS(std::move(lines));
    period.LINENODE = MARK_LINE_NODES(period.line_sinks, control);
    write_free(out);
  }
}

void MARK_WELL_CELLS(const GridGeometry& grid, PERIOD_ARRAYS& period) {
  period.WELLCELL = Grid<std::int16_t>(grid.NCOL, grid.NROW);
  std::int16_t number = 0;
  for (const WELL_RECORD& well : period.wells) {
    // Counted before the flag is tested, so that a mark is the well's place in period.wells, from
    // 1.
    ++number;
    if (!well.is_flagged_R()) continue;
    const Cell cell = GRID_LOCATE(grid, well.position()).cell;
    mark_nine_nodes(period.WELLCELL, cell, [number](std::int16_t& owner) {
      if (owner == 0) owner = number;
    });
    // A well just left of the grid may claim edge nodes but adds no rate. Rates in one cell add
    // up, whichever well owns it, and a second call would add them again.
    if (period.WELLCELL.contains(cell)) period.QCELL[cell] += well.QW;
  }
}

}  // namespace moravel
