/*
 * Finds the cell and layer of a point, and the weights between two layers, by scanning from the
 * first entry to the first match. UTL_LOCATEPOINT builds the cell centres, finds column and row
 * among them, and only then the layer, since elevations are looked up per cell. A point outside
 * the centres throws Stop, whereas a height without a layer only writes a message.
 */
#include "utility/layered_grid.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/failure.h"
#include "runtime/record.h"
#include "utility/table_entry.h"

namespace moravel {
namespace {

std::string message(std::string_view text, char axis, int index,
                    std::initializer_list<double> values) {
  Record record;
  record.X(1).A(text).A({&axis, 1}).X(1).I(4, index).X(1);
  for (const double value : values) record.X(1).G(12, 4, value, {.scale_factor = 1});
  return std::string(record.text());
}

std::string not_found(char axis, int index, double value) {
  return message("POINT NOT FOUND IN: ", axis, index, {value});
}

int layer_count(Surfaces surfaces) { return std::max(static_cast<int>(surfaces.size()) - 1, 0); }

double elevation(Surfaces surfaces, Cell cell, std::int64_t number) {
  const Grid<double>& surface = entry(surfaces, number);
  // Grid's own indexing checks nothing, so the cell is tested here.
  if (!surface.contains(cell)) throw RuntimeError("a cell lies outside the layered grid");
  return surface[cell];
}

double middle(Surfaces surfaces, Cell cell, std::int64_t layer) {
  return (elevation(surfaces, cell, layer) + elevation(surfaces, cell, layer + 1)) / 2;
}

// Widths 10, 20 and 30 give 5, 20 and 45: each step is half the sum of two adjoining widths.
std::vector<double> centres(const std::vector<double>& widths) {
  std::vector<double> result;
  double centre = 0;
  double previous_width = 0;
  for (const double width : widths) {
    centre += (previous_width + width) / 2;
    result.push_back(centre);
    previous_width = width;
  }
  return result;
}

}  // namespace

// DELC starts at the top row but y grows from the bottom, so the sums run backwards and are then
// turned round: {10, 20} gives {25, 10}.
CellCentres UTL_CELLCENTERS(std::span<const double> DELR, std::span<const double> DELC) {
  CellCentres result{centres({DELR.begin(), DELR.end()}), centres({DELC.rbegin(), DELC.rend()})};
  std::ranges::reverse(result.YC);
  return result;
}

int UTL_FINDCELL(double V, std::span<const double> EDGE, char AXIS) {
  if (AXIS != 'X' && AXIS != 'Y') throw Stop::on_output(not_found(AXIS, 0, V));
  int IDX = 1;
  for (; IDX < std::ssize(EDGE); ++IDX) {
    const double low = EDGE[AXIS == 'X' ? IDX - 1 : IDX];
    const double high = EDGE[AXIS == 'X' ? IDX : IDX - 1];
    // With X edges 5, 20 and 45, a V of 20 falls in interval 2, while 45 and NaN fall in none.
    if (low <= V && V < high) return IDX;
  }
  throw Stop::on_output(not_found(AXIS, IDX, V));
}

int UTL_FINDLAYER(File& out, Surfaces BOTM, double Z, Cell cell) {
  const int NLAY = layer_count(BOTM);
  for (int K = 1; K <= NLAY; ++K) {
    // The top of layer 1 is not tested, so a Z above it gives 1. A Z exactly on a bottom does not
    // belong to that layer.
    if (Z > elevation(BOTM, cell, K + 1)) return K;
  }
  out.write_record(not_found('Z', NLAY + 1, Z));
  return NLAY;
}

LayerSearch UTL_FINDLAYERMID(File& out, Surfaces E, double Z, Cell cell) {
  int K = 1;
  for (; K <= layer_count(E); ++K) {
    if (Z > middle(E, cell, K)) return {K, true};
  }
  out.write_record(not_found('Z', K, Z));
  return {K, false};
}

LayeredCell UTL_LOCATEPOINT(File& out, Vec3 point, std::span<const double> DELR,
                            std::span<const double> DELC, Surfaces BOTM) {
  const auto [XC, YC] = UTL_CELLCENTERS(DELR, DELC);
  const Cell cell{UTL_FINDCELL(point.x, XC, 'X'), UTL_FINDCELL(point.y, YC, 'Y')};
  return {cell, UTL_FINDLAYER(out, BOTM, point.z, cell)};
}

// K must lie between 2 and the number of layers, because the middles of layers K - 1 and K are
// both needed. With middles 30 and 10, a Z of 15 gives W1 = 5 / 20 = 0.25 and W2 = 0.75.
VerticalWeights UTL_VERTWEIGHTS(Surfaces E, double Z, Cell cell, int K) {
  const double UP = middle(E, cell, std::int64_t{K} - 1);
  const double DOWN = middle(E, cell, K);
  if (Z >= UP) return {1, 0};
  if (Z <= DOWN) return {0, 1};
  // Only a NaN gets past both tests above and fails this one. After it UP is above DOWN, so the
  // division is not by zero.
  if (!(DOWN < Z && Z < UP)) {
    throw Stop::on_output(message("PROBLEM INTERPOLATING: ", 'Z', K, {Z, UP, DOWN}));
  }
  const double W1 = (Z - DOWN) / (UP - DOWN);
  return {W1, 1 - W1};
}

}  // namespace moravel
