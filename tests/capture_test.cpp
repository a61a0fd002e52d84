/*
 * Tests which sink, if any, takes a particle, and what is then recorded. The fixture sets up
 * strong sinks, wells and a line sink, and the tests place points just inside and just outside
 * their reaches.
 */
#include "flow/capture.h"

#include "test_aquifer.h"
#include "tracking/end_points.h"
#include "with_units.h"

namespace moravel {
namespace {

// Cells of 6 by 8, so a well reaches 5 and a line sink 4. There are strong sinks at (30, 40),
// (90, 40) and (30, 120).
class Capture : public WithUnits {
 protected:
  Capture() {
    // Cells count from 1 and the first node is at (0, 0), so cell (6, 6) lies at 5 * 6 = 30 and 5
    // * 8 = 40.
    for (const Cell sink : {Cell{6, 6}, {16, 6}, {6, 16}}) aquifer.period.HEAD[sink] = -1;
    write_file("wells",
               "5\n60 80 1 0 0 I a\n91 41 1 0 0 R b\n100 142 1 0 0 R c\n"
               "34 120 1 0 0 I d\n-20 80 1 0 0 R e\n");
    write_file("lines", "1\n2 1\n70 140 0\n100 140 0\n");
    SETUP_FEATURES(units, aquifer.control, aquifer.period, "wells", "lines", false);
  }

  TestAquifer aquifer{[](Vec2) { return 0; }, {21, 21, 0, 0, 6, 8}};
};

TEST_F(Capture, EachSinkHasItsReachAndItsRank) {
  struct Case {
    Vec2 point;
    int IDIR;
    STOP_STATUS status;
  };
  const STOP_STATUS unchanged = STATUS_MAXTIME;
  // The points probe the edges. (94, 45) is 3 and 4 from the well at (91, 41), so exactly 5 still
  // counts, and 45.01 is too far. For the line at y = 140 a distance of 4 is already out, and 3.9
  // is in. The strong sink takes an offset of 1.79 in x but not 1.81. The well flagged "I" at (60,
  // 80) takes a point only when IDIR is 1.
  const Case cases[] = {{{31.79, 37.61}, -1, STATUS_INTERNAL_STAG},
                        {{31.81, 40}, -1, unchanged},
                        {{90, 40}, 1, unchanged},  // a well flagged "R" claims this strong sink
                        {{94, 45}, -1, STATUS_WELL},
                        {{94, 45}, 0, STATUS_WELL},
                        {{94, 45.01}, -1, unchanged},
                        {{57, 76}, -1, unchanged},
                        {{57, 76}, 1, STATUS_WELL},
                        {{30, 120}, 1, STATUS_WELL},   // over the strong sink
                        {{-17, 80}, -1, STATUS_WELL},  // beyond the grid
                        {{80, 144}, -1, unchanged},
                        {{80, 143.9}, -1, STATUS_LINESINK},
                        {{100, 142}, -1, STATUS_LINESINK},  // over the well
                        {{1e300, -1e300}, -1, unchanged}};
  for (const Case& c : cases) {
    aquifer.control.IDIR = c.IDIR;
    Particle particle{c.point};
    EXPECT_EQ(Sinks(aquifer.control, aquifer.period).CHECK_CAPTURE(particle, unchanged), c.status)
        << c.point.x << ", " << c.point.y;
    // The particle's cell must be set whether or not it was captured.
    EXPECT_EQ(particle.cell, GRID_LOCATE(aquifer.control, c.point).cell);
  }
}

TEST_F(Capture, TheSingleTests) {
  const Sinks sinks(aquifer.control, aquifer.period);
  EXPECT_TRUE(sinks.WELL_AT_STAGNATION({90, 40}, STATUS_INTERNAL_STAG));
  EXPECT_FALSE(sinks.WELL_AT_STAGNATION({90, 40}, STATUS_MOVING));
  EXPECT_FALSE(sinks.WELL_AT_STAGNATION({30, 120}, STATUS_INTERNAL_STAG));

  double R = 12;
  EXPECT_TRUE(NEAR_LINE(aquifer.period.line_sinks, {80, 143}, R));
  // Nothing but R can differ between the two calls, so this rests on the first one having lowered
  // it; the point is 3 from the line.
  EXPECT_FALSE(NEAR_LINE(aquifer.period.line_sinks, {80, 143}, R));

  const POND_ARRAYS ponds{{50, 50, 1}, {0, 0, 5}};
  EXPECT_TRUE(IN_POND(ponds, {3, 3.9}));
  // (3, 4) is exactly 5 from the origin and counts as outside, unlike the edge of a well's reach.
  EXPECT_FALSE(IN_POND(ponds, {3, 4}));
}

TEST_F(Capture, CodesNameTheNearestFlaggedWellOrAStrongSink) {
  const CAPTURE_CODE earlier = 5;
  const auto code = [&](Vec2 point, STOP_STATUS status) {
    // Starting from an earlier code shows when nothing was written.
    CAPTURE_CODE cell = earlier;
    RECORD_CAPTURE(cell, {1, {}, {point}, status}, aquifer.period, 2);
    return cell;
  };
  // Well 1 stands at this very point but is flagged "I", so the nearest that counts is well 2,
  // which gives 12.
  EXPECT_EQ(code({60, 80}, STATUS_WELL), 12);
  EXPECT_EQ(code({95.5, 91.5}, STATUS_WELL), 12);  // a tie with well 3
  EXPECT_EQ(code({31, 119}, STATUS_INTERNAL_STAG), CAPTURE_STRONG_SINK);
  // The limit holds for each coordinate and not for the distance: 1 and 1 pass, 1.1 and 0 do not.
  EXPECT_EQ(code({31.1, 120}, STATUS_INTERNAL_STAG), earlier);
  EXPECT_EQ(code({0, 0}, STATUS_MAXSTEPS), 9);
  // Only well 1 is left, and it has no flag that counts.
  aquifer.period.wells.resize(1);
  EXPECT_EQ(code({60, 80}, STATUS_WELL), earlier);

  double travel_time = -1;
  RECORD_TRAVEL_TIME(travel_time, {1, {}, {{}, 70}, STATUS_WELL});
  RECORD_TRAVEL_TIME(travel_time, {1, {}, {{}, 80}, STATUS_LINESINK});
  EXPECT_EQ(travel_time, 70);
}

}  // namespace
}  // namespace moravel
