// All that belongs to one stress period.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "flow/features.h"
#include "flow/line_sinks.h"
#include "utility/grid.h"

namespace moravel {

// A node whose head lies at least STRONGTHR below that of its four neighbours.
struct StrongSink {
  int STAGCOL;
  int STAGROW;
  double XSTAG;
  double YSTAG;
};

// A map stays empty, and reads as all zeros, in a period without the feature that it marks.
// Wells and strong sinks are numbered from 1.
struct PERIOD_ARRAYS {
  Grid<double> HEAD;
  double NODATA = 0;  // of this period's own head grid

  std::vector<StrongSink> strong_sinks{};  // row after row, from the lowest
  Grid<int> STAGMAP{};                     // the last strong sink whose nine nodes cover the node

  std::vector<WELL_RECORD> wells{};
  Grid<std::int16_t> WELLCELL{};   // the first well flagged "R" whose nine nodes cover the node
  std::map<Cell, double> QCELL{};  // the cells that hold wells flagged "R", with their summed rate

  LINESINK_ARRAYS line_sinks{};
  Grid<signed char> LINENODE{};  // -1 near a line sink

  int NSTRONG() const { return static_cast<int>(strong_sinks.size()); }
  int NWELLS() const { return static_cast<int>(wells.size()); }
  const char* RWELLMARK(Cell cell) const { return QCELL.contains(cell) ? "R " : "NR"; }

  bool in_well_zone(Cell cell) const { return WELLCELL.value_or_zero(cell) != 0; }

  bool is_nodata(double head) const {
    return head == NODATA || (std::isnan(head) && std::isnan(NODATA));
  }
};

// Hydraulic conductivity, which all periods share: a grid, or one value for every node.
struct Conductivity {
  double KCONST = 0;
  Grid<double> KGRID{};
  double NODATA = 0;  // of KGRID; 0 is always a conductivity, and so stands for none

  double at(Cell node) const { return KGRID.size() > 0 ? KGRID[node] : KCONST; }

  // A Surfer grid blanks a node with 1.70141e38, whose further digits depend on the writer.
  static constexpr double least_blank = 1.7e38;

  bool is_missing(double k) const { return k < 0 || k >= least_blank || (k == NODATA && k != 0); }
};

}  // namespace moravel
