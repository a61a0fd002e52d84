/*
 * Runs whole tracking jobs through run_job and checks the results against closed-form solutions,
 * exact file text and expected failure messages. A TestJob writes the input files, a HostMemory
 * holds the caller's arrays and scalars, and results come back both there and in output files.
 * Input must be on disk before the call, so tests that spoil it edit the files between write and
 * call. The fixture's library keeps state from one job to the next, which makes the order of runs
 * within a test matter.
 */
#include "tracking/job.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/blanks.h"
#include "test_job.h"
#include "with_units.h"

namespace moravel {
namespace {

namespace fs = std::filesystem;
using testing::_;
using testing::AllOf;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

constexpr double pi = std::numbers::pi;
constexpr int untouched = HostMemory::untouched;

double flat(Vec2) { return 50; }
// The 3 is a third side of hypot, not a power. The surface is a cone of slope 0.004 with a rounded
// tip at (300, 250), where the head is 100 + 0.004 * 3 = 100.012 and the gradient fades to zero.
double bowl(Vec2 p) { return 100 + 0.004 * std::hypot(p.x - 300, p.y - 250, 3); }

std::string river_at(int x) {
  const std::string column = std::to_string(x);
  return "1\n2 1\n" + column + " 0 0\n" + column + " 500 0\n";
}

auto stops(const char* text, double t) {
  return AllOf(Field(&EndPoint::text, text), Field(&EndPoint::t, DoubleNear(t, 1e-3)));
}

class Job : public WithUnits {
 protected:
  // The pointers lead into the vectors of m, which must have their final size before the call.
  // STOREPATH counts as on at any nonzero value, while HEADSWITCH clears its flag only at 1.
  void call(HostMemory& m) {
    const std::string CTLNAME = fitted("job.ctl", 200);
    run_job(library, {CTLNAME,
                      m.PATHNAME,
                      m.STOREPATH != 0,
                      m.HEADSWITCH != 1,
                      SharedWord(m.PCOUNT),
                      SharedWord(m.RUNSTATUS),
                      m.NCOLX,
                      m.NROWX,
                      m.CAPGRID.data(),
                      {m.NPATH.data(), m.XPATH.data(), m.YPATH.data(), m.TPATH.data(), m.NPTP}});
  }

  HostMemory run(const TestJob& job) {
    empty_directory();
    job.write();
    HostMemory memory(job);
    call(memory);
    return memory;
  }

  std::vector<EndPoint> ends_of(const TestJob& job) {
    run(job);
    return read_end_points();
  }
};

// For a well in uniform flow, with x and y measured from the well and a the distance to the
// stagnation point, the zone is |y| < a (pi - angle from the upstream axis), and the time to the
// well is (a ln(sin(angle) / sin(angle + y / a)) - x) / speed.
TEST_F(Job, AWellInUniformFlowHasTheZoneAndTheTravelTimesOfTheClosedForm) {
  const double a = 50 / (2 * pi * 100 * 0.0025);
  // Flow runs toward +x, so negating p.x puts angle 0 straight upstream. The absolute value of y
  // folds the symmetric halves together.
  const auto time_to_well = [a](Vec2 p) {
    const double angle = std::atan2(std::abs(p.y), -p.x);
    return (a * std::log(std::sin(angle) / std::sin(angle + std::abs(p.y) / a)) - p.x) / 0.1;
  };
  const TestLattice lattice{{41, 63}, 13, 34, 30};
  const HostMemory host = run({.periods = {{flow_past_well, 1e6, one_well}}, .lattice = lattice});

  std::vector<double> time_errors;
  for (const EndPoint& end : read_end_points()) {
    // Particles are numbered from 1 along the lattice rows, beginning with the row at the origin.
    // CAPGRID has the same order.
    const int n = end.particle - 1;
    const int row = n / lattice.columns;
    const Vec2 p =
        lattice.origin + 13 * Vec2{1.0 * (n % lattice.columns), 1.0 * row} - well_position;
    const double inside_by = a * (pi - std::atan2(std::abs(p.y), -p.x)) - std::abs(p.y);
    // This close to the dividing streamline, a small tracking error decides where a path ends.
    if (std::abs(inside_by) < 1.5) continue;
    EXPECT_EQ(host.CAPGRID[n], inside_by > 0 ? 11 : 1) << p.x << ", " << p.y;
    // Toward the edge of the zone the argument of the second sine nears pi and the time grows
    // without bound. Near the well the time is short, and a small error becomes a large relative
    // one.
    if (inside_by < 10 || length(p) < 50) continue;
    // A path need not end exactly at the well's centre, so the closed-form time left from its last
    // position is added.
    const double arrival = end.t + time_to_well(end.position - well_position);
    time_errors.push_back(std::abs(arrival / time_to_well(p) - 1));
  }
  // The grid is coarse: a is three cells. That tells most on paths that pass the stagnation point.
  std::ranges::sort(time_errors);
  ASSERT_GT(time_errors.size(), 200);
  EXPECT_LT(time_errors[time_errors.size() / 2], 0.003);
  EXPECT_LT(time_errors.back(), 0.025);
}

TEST_F(Job, BackwardTrackingRetracesForward) {
  const std::vector<Vec2> starts{{60, 130}, {70, 240}, {250, 345}};
  TestJob job{.periods = {{flow_past_well, 2000, one_well}},
              .points = starts,
              .NSTEPMAX = 30'000,
              .DT0 = 0.1};
  for (const EndPoint& end : ends_of(job)) job.points[end.particle - 1] = end.position;
  job.IDIR = 1;
  const std::vector<EndPoint> back = ends_of(job);
  for (std::size_t n = 0; n < starts.size(); ++n) {
    // Without this, a tracker that moved nothing would pass the next check.
    EXPECT_GT(distance(job.points[n], starts[n]), 150);
    EXPECT_LT(distance(back.at(n).position, starts[n]), 0.02);  // either run may overshoot a step
  }
}

TEST_F(Job, APlumeSpreadsByTwiceTheDispersivityTimesTheDistance) {
  for (const char* dispersion : {"2 0.5 0", "2 0.5 1"}) {
    const std::vector<EndPoint> ends = ends_of({.periods = {{.end = 2000}},
                                                .points = std::vector(4000, Vec2{150, 250}),
                                                .DT0 = 50,
                                                .NOUT = 0,
                                                .dispersion = dispersion});
    ASSERT_EQ(ends.size(), 4000);
    Vec2 mean;
    Vec2 variance;
    for (const EndPoint& end : ends) {
      // At a speed of 0.1 the plume's centre moves 200 in 2000, from 150 to 350. The variance is
      // taken about that expected point, not the sample mean.
      const Vec2 offset = end.position - Vec2{350, 250};
      mean = mean + offset / 4000;
      variance = variance + Vec2{offset.x * offset.x, offset.y * offset.y} / 4000;
    }
    // About three standard errors.
    EXPECT_THAT(mean, FieldsAre(DoubleNear(0, 1.4), DoubleNear(0, 0.7)));
    // The expected variances are 800 and 200. With 4000 particles, three standard errors are 3 *
    // sqrt(800 / 4000) = 1.34 and 0.67 for the mean, and 3 * 800 * sqrt(2 / 4000) = 54 and 13.4
    // for the variance.
    EXPECT_THAT(variance, FieldsAre(DoubleNear(2 * 2 * 200, 55), DoubleNear(2 * 0.5 * 200, 14)));
  }
}

TEST_F(Job, WritesItsRecordsAndReports) {
  const TestJob job{.periods = {{.end = 50}, {.lines = river_at(123)}},
                    .lattice = {{{3, 101}, 100, 3, 1}},
                    .NOUT = 3};
  job.write();
  // The third node gets 0 and is not tracked, so it has no record and its path entries stay
  // untouched. The negative value on the second does not stop tracking.
  replace_line("start", 8, "1 -9999 0");
  write_file("ptsumary.dat", "kept");
  HostMemory host(job, 4);
  call(host);

  EXPECT_EQ(
      read_file("result_CPT.out"),
      "    1        3.0000      101.0000        0.0000        0.0000        3.0000      101.0000"
      "        0.0000       0       0       0       1  Boundary\n"
      "    2      103.0000      101.0000        0.0000      180.0000      121.0000      101.0000"
      "        0.0000      13      11       1       3  2d-LineSink\n");
  // NOUT = 3 keeps the first point, the last, and every third between: of the second particle's
  // seven points at 0, 30 and so on to 180, those at 0, 60, 150 and 180 remain. A particle that
  // stops at its start still gets two points.
  EXPECT_EQ(read_file("result.pathln"),
            "        3.00000      101.00000        0.00000       1      1\n"
            "        3.00000      101.00000        0.00000       1      1\n"
            "      103.00000      101.00000        0.00000       2      1\n"
            "      109.00000      101.00000       60.00000       2      2\n"
            "      118.00000      101.00000      150.00000       2      2\n"
            "      121.00000      101.00000      180.00000       2      2\n");
  EXPECT_THAT(host.NPATH, ElementsAre(2, 4, untouched));
  // Each particle has 4 consecutive elements, so the second begins at element 4 and the third at
  // 8. The span starts at element 1, the last of the first particle's two points.
  EXPECT_THAT(std::span(host.TPATH).subspan(1, 8),
              ElementsAre(0, untouched, untouched, 0, 60, 150, 180, untouched));
  EXPECT_THAT(host.CAPGRID, ElementsAre(1, 3, 0));
  EXPECT_EQ(read_lines("capture.asc").back(), "           1           3           0");
  EXPECT_EQ(host.PCOUNT, 3);
  EXPECT_EQ(host.RUNSTATUS, 3);
  EXPECT_EQ(read_file("ptsumary.dat") + read_file("test.txt"), "kept");

  // The order is checked too: path outputs open before the first heads, and a period's heads close
  // before its lines open. Period 1 has no line file, hence no report of lines1.
  std::string reports;
  for (const char* report :
       {"opened file job.ctl", "opened file start", "closed file job.ctl",
        "opened file result.pathln", "opened file result_CPT.out", "opened file heads1",
        "closed file heads1", "opened file heads2", "closed file heads2", "opened file lines2",
        "closed file lines2", "closed file result_CPT.out", "closed file result.pathln",
        "opened file capture.asc", "closed file capture.asc"}) {
    reports.append("  Successfully ").append(report).append("\n");
  }
  EXPECT_EQ(standard_error(), reports);
  EXPECT_EQ(standard_output(), "\n");
}

TEST_F(Job, ARealThatIsTooLongForItsColumnsGetsAnExponent) {
  run({.periods = {{flat, 4.662e9}, {flat, 1e12}}, .points = {{101, 101}, {-1e8, 1e300}}});
  // Fixed notation would need 15 characters for 4662000000.0000, and the column has 14. The path
  // file has 15 columns but one more decimal, so it switches as well.
  EXPECT_THAT(read_lines("result_CPT.out"),
              ElementsAre(_, HasSubstr("0.0000 4.6620000E+09      101.0000"),
                          StartsWith("    2 -1.000000E+08 1.000000E+300        0.0000")));
  EXPECT_THAT(read_lines("result.pathln"),
              IsSupersetOf({"      101.00000      101.00000 4.66200000E+09       1      2",
                            " -1.0000000E+08 1.0000000E+300        0.00000       2      1"}));
}

TEST_F(Job, StopCodesReplaceEachOtherInOrder) {
  TestJob job{.periods = {{.end = 80}}, .points = {{101, 101}}};
  // Steps of 30 first pass the period's end at 80 when the time is 90. The two limits added next
  // are met on that same step, so the text shows which code wins.
  EXPECT_THAT(ends_of(job), ElementsAre(stops("End of Stress Period", 90)));
  job.TMAX = 85;
  EXPECT_THAT(ends_of(job), ElementsAre(stops("Maxtime-exceeded", 90)));
  job.NSTEPMAX = 3;
  EXPECT_THAT(ends_of(job), ElementsAre(stops("Nptp-exceeded", 90)));
  job.periods.emplace_back();  // the step that crosses into it heeds neither limit
  EXPECT_THAT(ends_of(job), ElementsAre(stops("Maxtime-exceeded", 120)));
  // At time 90 the particle is at 110, near enough to the river at 114 to be caught. This stop
  // counts even on the crossing step.
  job.periods[0].lines = river_at(114);
  EXPECT_THAT(ends_of(job), ElementsAre(stops("2d-LineSink", 90)));
  job.NSTEPMAX = 0;
  EXPECT_THAT(run(job).NPATH, ElementsAre(2));
  EXPECT_THAT(read_end_points(), IsEmpty());
}

TEST_F(Job, AStagnantParticleResumesWithTheNextPeriod) {
  const TestJob job{.periods = {{flat, 100}, {bowl, 5000}, {flow_past_well, 1e6, one_well}},
                    .lattice = {{{201, 251}, 20, 1, 1}}};
  const std::vector<EndPoint> ends = ends_of(job);
  // One particle leaves three records. It rests until 100, then heads for the bowl's tip 99 away
  // at about 0.16, since a slope of 0.0025 gives 0.1 and 0.004 gives 0.16. From 5000 on it moves
  // again and reaches the well.
  EXPECT_THAT(ends, ElementsAre(FieldsAre(1, 0, _, 5, "Stagnation-gradient"),
                                FieldsAre(1, DoubleNear(710, 30), _, -1, "Internal Stagnation"),
                                FieldsAre(1, DoubleNear(5570, 30), _, 11, "2d-WellR")));
}

TEST_F(Job, EachPeriodHasItsOwnLinesAndNoDataValue) {
  const auto with_hole = [](Vec2 p) { return p.x == 200 && p.y > 300 ? 999 : uniform_flow(p); };
  const std::vector<EndPoint> ends =
      ends_of({.periods = {{with_hole, 1500, "", "1\n2 1\n200 0 0\n200 150 0\n", 999},
                           {.lines = river_at(400)}},
               .points = {{101, 100}, {101, 250}, {101, 400}}});
  // At speed 0.1 the first particle is at 197 by 960, beside the short line at x = 200. The second
  // passes above that line's end at y = 150 and meets the later river at 398. The third stops at
  // 188, just short of the cells that touch the no-data nodes.
  EXPECT_THAT(ends, ElementsAre(stops("2d-LineSink", 960), stops("2d-LineSink", 2970),
                                stops("Boundary", 870)));
}

TEST_F(Job, PathArraysThatAreTooShortCostOneWarning) {
  const TestJob job{.points = {{101, 101}, {101, 201}}, .NOUT = -1};
  job.write();
  for (const int capacity : {3, 0}) {
    HostMemory host(job, capacity);
    call(host);
    EXPECT_THAT(host.NPATH, Each(capacity));
    EXPECT_EQ(read_lines("result.pathln").size(), 2 * 166);
    const std::string messages = standard_error();
    EXPECT_THAT(messages, HasSubstr("too short"));
    // First and last match coincide, so the warning came once although both particles overflow.
    EXPECT_EQ(messages.find("too short"), messages.rfind("too short"));
  }
}

TEST_F(Job, AStopRequestBeforeTheStartStillWritesTheCaptureGrid) {
  const TestJob job{.lattice = {{{101, 101}, 10, 2, 2}}};
  job.write();
  // Reading heads would now fail, so a normal return shows that the request was heeded first.
  fs::remove("heads1");
  HostMemory host(job);
  host.RUNSTATUS = 1;
  host.NCOLX = 1;  // a larger array of another shape
  host.CAPGRID.resize(host.NROWX = 5, untouched);
  call(host);
  EXPECT_THAT(std::tie(host.RUNSTATUS, host.PCOUNT, host.NCOLX, host.NROWX),
              FieldsAre(1, untouched, 2, 2));
  // The 2 by 2 lattice needs four elements, yet the host's fifth is cleared too.
  EXPECT_THAT(host.CAPGRID, Each(0));
  EXPECT_EQ(read_lines("capture.asc").size(), 9);
}

TEST_F(Job, TheSpacingAndTheGeneratorOutliveAJob) {
  const TestJob job{.periods = {{.end = 100}}, .points = {{101, 101}}, .dispersion = "1 1 0"};
  const auto without_heads = [&] {
    job.write();
    HostMemory host(job);
    host.HEADSWITCH = 1;
    call(host);
    return read_end_points();
  };
  // No heads have been read yet, so no spacing is known and the particle counts as outside. This
  // check has to come before the runs with heads, which leave their spacing in the library.
  EXPECT_THAT(without_heads(), ElementsAre(stops("Boundary", 0)));
  EXPECT_NE(ends_of(job).at(0).position, ends_of(job).at(0).position);
  EXPECT_THAT(without_heads(), ElementsAre(stops("Stagnation-gradient", 0)));
}

TEST_F(Job, TakesConductivityFromAGridAndTheLatticeSpacingFromTheStartGrid) {
  const TestJob job{.periods = {{.end = 30}}, .lattice = {{{101, 101}, 10, 2, 1}}};
  job.write();
  std::string k_grid = "DSAA\n61 51\n0 6\n0 5\n0 0\n";
  for (int node = 0; node < 61 * 51; ++node) k_grid += node % 61 < 12 ? "5\n" : "20\n";
  write_file("k grid", k_grid);
  // The second lattice node lands at 151 instead of 111, because this 50 is used along x as well.
  replace_line("start", 6, "DY 50");
  // A comment may precede the record, the record may span two lines, and text after its last value
  // is ignored. A conductivity of 0 calls for a grid file, and the quotes keep the blank in its
  // name.
  replace_line("job.ctl", 8, "# run\n-1 9 0 0.25\n30 0 0 0 1 1e9 ignored\n'k grid'");
  HostMemory host(job);
  call(host);
  // Speed is conductivity times gradient over porosity. The first particle has 5 * 0.0025 / 0.25 =
  // 0.05 and moves 1.5 in 30 time units; the second, where conductivity is 20, has 0.2 and moves
  // 6, from 151 to 157.
  EXPECT_THAT(read_end_points(), ElementsAre(Field(&EndPoint::position, Vec2{102.5, 101}),
                                             Field(&EndPoint::position, Vec2{157, 101})));
}

// A tenth of a cell at the last node is 1/60 in DX, and 1/50 in DY.
TEST_F(Job, EveryHeadGridMustHaveTheSpacingOfTheFirst) {
  const TestJob job{.periods = {{.end = 30}, {.end = 60}, {}}, .points = {{101, 101}}};
  const auto outcome = [&](int line, const char* second, const char* third) {
    job.write();
    replace_line("heads2", line, second);
    replace_line("heads3", line, third);
    HostMemory host(job);
    return failure_of([&] { call(host); });
  };
  // A difference of 0.018 exceeds 1/60 = 0.0167 in DX but not 1/50 = 0.02 in DY, where 0.03 is
  // refused.
  EXPECT_EQ(outcome(5, "DX 9.982", "DX 10"), "1||ERROR: heads2: DX differs from that of heads1");
  EXPECT_EQ(outcome(6, "DY 10.018", "DY 10.03"),
            "1||ERROR: heads3: DY differs from that of heads1");
  // These two differ by 0.036, but each is within 0.02 of the first grid's 10. The value kept in
  // the control block is the last one read.
  EXPECT_EQ(outcome(6, "DY 10.018", "DY 9.982"), "returned");
  EXPECT_EQ(library.control.DY, 9.982);
}

TEST_F(Job, ACellWithoutAConductivityIsOutsideTheFlowField) {
  const TestJob job{.points = {{205, 101}}};
  // Negative values, the no-data value and values from 1.7e38 up put the cell outside. Zero is a
  // conductivity even where it equals the no-data value: the particle is inside but cannot move.
  for (const auto& [k, nodata, stop] : {std::tuple{-5.0, 999, "Boundary"},
                                        {999, 999, "Boundary"},
                                        {0, 0, "Stagnation-gradient"},
                                        {1.701410009187828e38, 999, "Boundary"},
                                        {1.7e38, 999, "Boundary"},
                                        {1.69e38, 999, "Stagnation-stepsize"}}) {
    job.write();
    write_grid("k", {{}, 10, 61, 51}, nodata, [k = k](Vec2 p) { return p.x == 200 ? k : 10; });
    replace_line("job.ctl", 8, "-1 99 0 0.25 30 -1 0 0 1 1e9\nk");
    HostMemory host(job);
    call(host);
    EXPECT_THAT(read_end_points(), ElementsAre(stops(stop, 0))) << k;
  }
}

// One thing changed in a good job. Line 7 of its control file is the period, 8 to 10 are the run,
// dispersion and tolerance records, and 11 to 16 the lattice.
struct Change {
  const char* file;
  std::size_t line;
  std::optional<std::string> text;  // none: the file ends before the line
  // For a refused job, the start of what failure_of returns; for a served one, the stop text to
  // find in result_CPT.out.
  std::string outcome;
};

class ChangedJob : public Job {
 protected:
  // Rewriting the job undoes an earlier change. The directory is not emptied, so an extra file
  // that a test has put there survives.
  std::string failure_after(const Change& change) {
    const TestJob job{.periods = {{flow_past_well, 1e6, one_well, river_at(500)}},
                      .lattice = {{{351, 251}, 100, 2, 2}}};
    job.write();
    if (change.text) {
      replace_line(change.file, change.line, *change.text);
    } else {
      cut_before_line(change.file, change.line);
    }
    HostMemory host(job);
    return failure_of([&] { call(host); });
  }
};

TEST_F(ChangedJob, IsRefusedWithWhatAndWhere) {
  const std::string stop = "1||ERROR: job.ctl, line ";
  const Change changes[] = {
      {"job.ctl", 2, "# late comment", "1|\n\n STOPPING:ERROR - must list NCOL (UTL_READCHUNK)|"},
      {"job.ctl", 2, "ncol 4294967357",
       "2||moravel: job.ctl, line 2: \"4294967357\" is not a 32-bit"},
      {"job.ctl", 1, "ngrd 2147483647",
       stop + "9: period 3 needs three file names and an end time"},
      {"job.ctl", 7, "heads1 " + std::string(201, 'w') + " l 9",
       stop + "7: a file name of period 1"},
      {"job.ctl", 7, fitted("heads1 w l", 298) + "365",
       stop + "7: the end time of period 1 runs past"},
      {"job.ctl", 7, "heads1 w l soon", "2||moravel: job.ctl, line 7: \"soon\" is not a real"},
      {"job.ctl", 8, "-1 9 10 NaN 30 0 0 0 1 1e9", stop + "8: POROSITY"},
      {"job.ctl", 8, "-1 9 NaN 0.2 30 0 0 0 1 1e9", stop + "8: KCONST"},
      {"job.ctl", 8, "-1 9 10 0.2 NaN 0 0 0 1 1e9", stop + "8: DT0"},
      {"job.ctl", 8, "-1 9 10 0.2 30 5 0 0 1 1e9", stop + "10: NPART"},
      {"job.ctl", 8, "-1 9 0 0.2 30 0 0 0 1 1e9\nabsent", "2||moravel: absent: "},
      {"job.ctl", 9, "NaN 0 0", stop + "9: AL"},
      {"job.ctl", 9, "0 -1 0", stop + "9: AT"},
      {"job.ctl", 10, "0 1e-8 0.9 0 0.2 0.45 0.01", stop + "10: ACCURACY"},
      {"job.ctl", 10, "0 1e-8 0.9 1e-6 NaN 0.45 0.01", stop + "10: REDUCE"},
      {"job.ctl", 10, "0 1e-8 0.9 1e-6 0.2 NaN 0.01", stop + "10: MAXSTEPFRAC"},
      {"job.ctl", 10, {}, "2||moravel: job.ctl, line 10: unexpected end"},
      {"job.ctl", 11, "space 0", stop + "11: space"},
      {"job.ctl", 11, "space 1e-3", stop + "15: the lattice's node count"},
      {"job.ctl", 13, "xmx 0", stop + "13: xmn and xmx"},
      {"job.ctl", 15, "ymx NaN", stop + "15: ymn and ymx"},
      {"job.ctl", 15, "ymx 451",
       stop + "15: the lattice of 2 by 3 nodes exceeds the host's CAPGRID, whose NCOLX by NROWX is "
              "2 by 2"},
      {"start", 1, "NCOLS 3", "1||ERROR: start, line 2: NCOLS by NROWS is 3 by 2, not 2 by 2"},
      {"start", 6, "DY -1", "1||ERROR: start: DY must be positive"},
      {"heads1",
       4,
       {},
       "1|\n\n STOPPING:ERROR - must list YLLCENTER (UTL_READCHUNK)|ERROR: heads1"},
      {"heads1", 5, "DX Infinity", "1||ERROR: heads1: DX must be positive"},
      {"heads1", 20, "1 \x01\xff", "1||ERROR: heads1, line 20: \"??\" is not a real number"},
      {"heads1", 58, {}, "1||ERROR: heads1, line 58: unexpected end"},
      {"wells1", 2, {}, "1| Error in file wells1.  Terminating program.|"},
      {"lines1", 3, "x", "1| Error in file lines1.  Terminating program.|"}};
  for (const Change& change : changes) {
    EXPECT_THAT(failure_after(change), StartsWith(change.outcome));
  }
}

TEST_F(ChangedJob, IsServedHoweverOdd) {
  const std::string long_name(200, 'w');
  write_file(long_name, one_well);
  const Change changes[] = {
      {"job.ctl", 7, "heads1,\t" + long_name + ",none,1D6,extra", "2d-WellR"},
      {"job.ctl", 7, "heads1 none lines1 1e6 " + std::string(400, 'x'), "2d-LineSink"},
      {"job.ctl", 4, "xmn NaN", "Boundary"},
      {"job.ctl", 8, "-1 9 1e38 1e-308 30 0 0 0 1 1e9", "Boundary"},
      {"job.ctl", 8, "-1 9 10 0.2 0 0 0 0 -2147483648 1e9", "Stagnation-stepsize"},
      {"job.ctl", 8, "-1 99 10 0.2 Infinity 0 NaN 0 1 Infinity", "2d-WellR"},
      {"job.ctl", 9, "1e300 Infinity 1", "Boundary"},
      {"job.ctl", 10, "0 -1 1e9 1e-300 0.2 0.45 -1", "Nptp-exceeded"},
      {"heads1", 5, "DX 1e308", "2d-LineSink"},
      {"wells1", 2, "403 254 0 0 0 R idle", "2d-WellR"},
      {"lines1", 3, "500 -1e300 0", "2d-LineSink"},
      {"lines1", 3, "NaN Infinity 0", "Boundary"}};
  for (const Change& change : changes) {
    // Asserted first, because after a failure result_CPT.out may still be that of an earlier
    // change.
    ASSERT_EQ(failure_after(change), "returned") << *change.text;
    EXPECT_THAT(read_file("result_CPT.out"), HasSubstr(change.outcome)) << *change.text;
  }
}

TEST_F(Job, NeverReturnsWithOutputLost) {
  // The path points overflow the buffer during the job; the other files fail when they are closed.
  const TestJob job{.lattice = {{{101, 101}, 10, 4, 4}}, .NOUT = 1};
  for (const std::string name : {"result.pathln", "result_CPT.out", "capture.asc"}) {
    // The first target opens but fails on writing; the second lacks its folder and fails on
    // opening.
    for (const char* target : {"/dev/full", "no/such/folder"}) {
      empty_directory();
      job.write();
      fs::create_symlink(target, name);
      HostMemory host(job);
      EXPECT_THAT(failure_of([&] { call(host); }), StartsWith("2||moravel: " + name));
      // A failed job can leave files open on units that the next round uses.
      units.close_all();
    }
  }
}

}  // namespace
}  // namespace moravel
