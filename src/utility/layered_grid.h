// Locating a point in a grid whose columns, rows and layers each have their own size.
// Here row 1 and layer 1 are at the top; x and y are measured from the lower-left corner.
#pragma once

#include <span>
#include <vector>

#include "runtime/file.h"
#include "utility/geometry.h"
#include "utility/grid.h"

namespace moravel {

// Elevations, from the top of layer 1 down to the bottom of the last: one grid more than layers.
// Asking for a cell or a surface that is not there is a RuntimeError.
using Surfaces = std::span<const Grid<double>>;

struct CellCentres {
  std::vector<double> XC;  // ascending
  std::vector<double> YC;  // descending
};

CellCentres UTL_CELLCENTERS(std::span<const double> DELR, std::span<const double> DELC);

// The first interval, counted from 1, that holds V, its lower bound included. The edges ascend for
// AXIS 'X' and descend for 'Y'. Stops when there is none.
int UTL_FINDCELL(double V, std::span<const double> EDGE, char AXIS);

// The first layer whose bottom lies below Z. Without one: a message on `out`, and the last layer.
int UTL_FINDLAYER(File& out, Surfaces BOTM, double Z, Cell cell);

struct LayerSearch {
  int K;
  bool found;
};

// The first layer whose middle lies below Z. Without one: a message on `out`, and NLAY + 1.
LayerSearch UTL_FINDLAYERMID(File& out, Surfaces E, double Z, Cell cell);

struct LayeredCell {
  Cell cell;
  int K;
};

// The cell whose centre opens the intervals of centres that hold the point, and the layer there.
LayeredCell UTL_LOCATEPOINT(File& out, Vec3 point, std::span<const double> DELR,
                            std::span<const double> DELC, Surfaces BOTM);

struct VerticalWeights {
  double W1;  // of the layer above surface K
  double W2;  // of the layer below it
};

// Linear between the middles of the two layers that meet at surface K, counted from 1, and constant
// beyond them. Stops on a NaN.
VerticalWeights UTL_VERTWEIGHTS(Surfaces E, double Z, Cell cell, int K);

}  // namespace moravel
