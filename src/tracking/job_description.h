// What the control file says of a job, beyond the run-control record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flow/period_arrays.h"

namespace moravel {

struct PERIOD_RECORD {
  std::string GRIDFILE;
  std::string WELLFILE;
  std::string LINEFILE;
  double TEND = 0;  // on the clock that starts at 0 with period 1
};

struct RUN_RECORD {
  int NSTEPMAX = 0;  // steps of one particle in one period
  double DT0 = 0;    // the base time step
  int NOUT = 0;      // steps between stored points
  double TMAX = 0;
};

// Particles on a regular lattice, numbered along x first, from the lowest row.
struct Lattice {
  double LATTICE_XMIN = 0;
  double LATTICE_YMIN = 0;
  double LATTICE_SPACE = 0;
  Grid<double> STARTGRID;  // 0 at a node without a particle

  Vec2 origin() const { return {LATTICE_XMIN, LATTICE_YMIN}; }

  Cell node_of(int particle) const {
    return {(particle - 1) % STARTGRID.columns() + 1, (particle - 1) / STARTGRID.columns() + 1};
  }

  Vec2 position(Cell node) const {
    return LATTICE_SPACE * Vec2{node.column - 1.0, node.row - 1.0} + origin();
  }
};

// Where the particles start: on the lattice if there is one, else at the listed points.
struct Release {
  std::vector<Vec2> points;
  std::optional<Lattice> lattice;

  int NPART() const {
    return static_cast<int>(lattice ? lattice->STARTGRID.size() : points.size());
  }

  // For a particle's number, from 1. Empty at a lattice node without a particle.
  std::optional<Vec2> start_of(int particle) const {
    if (!lattice) return points[particle - 1];
    const Cell node = lattice->node_of(particle);
    return lattice->STARTGRID[node] != 0 ? std::optional(lattice->position(node)) : std::nullopt;
  }
};

struct JobDescription {
  std::vector<PERIOD_RECORD> periods;
  RUN_RECORD run;
  Conductivity conductivity;
  Release release;
};

}  // namespace moravel
