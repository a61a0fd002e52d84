/*
 * Tests the library's exported functions as a host program uses them, with every argument passed
 * by address and results checked in host arrays and in files. Whatever ends the process or upsets
 * its state runs inside EXPECT_EXIT, in a child process, so the next test is not affected. The
 * replaced operator new can make memory run out at a chosen allocation. LoadedLibrary works on a
 * separate copy of the library, so that loading, unloading and exit can be tested too.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <moravel.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <thread>
#include <tuple>

#include "runtime/blanks.h"
#include "sandbox.h"
#include "test_job.h"

namespace {

// Once this has run down to 0, every allocation fails. Below 0 it stands still.
std::atomic<int> allocations_left = -1;

}  // namespace

// The library's allocations come here too.
void* operator new(std::size_t size) {
  if (allocations_left == 0) throw std::bad_alloc();
  if (allocations_left > 0) --allocations_left;
  // malloc may return null for a size of 0, which would look like exhausted memory, so at least
  // one byte is asked for.
  if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
  throw std::bad_alloc();
}

// Both forms must use free, because operator new takes its memory from malloc.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace moravel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::StartsWith;
using Exports = Sandbox;

// The length is taken before "unread" is appended, so a library that reads past it would get a
// different path name. The temporary strings live until the call returns, which is as long as
// their pointers are needed.
void call(HostMemory& m, decltype(&moravel2) entry = moravel2) {
  const auto length = static_cast<std::int32_t>(m.PATHNAME.size());
  entry(&m.STOREPATH, &m.PCOUNT, &m.RUNSTATUS, &m.NCOLX, &m.NROWX, m.CAPGRID.data(),
        fitted("job.ctl", MORAVEL_TEXT_LENGTH).data(), &m.HEADSWITCH, m.NPATH.data(),
        m.XPATH.data(), m.YPATH.data(), m.TPATH.data(), nullptr, &m.NPTP,
        (m.PATHNAME + "unread").data(), &length);
}

const TestJob small_job{.periods = {{flow_past_well, 1e6, one_well, "1\n1 1\n9 9 0\n"}},
                        .lattice = {{{301, 251}, 200, 2, 1}}};

TEST_F(Exports, OnlyAnOddStorePathStoresPaths) {
  small_job.write();
  // One value is odd and negative, the other even and positive, so a test for the sign or for a
  // value other than 0 would not pass.
  for (const int STOREPATH : {-1, 2}) {
    HostMemory host(small_job);
    host.STOREPATH = STOREPATH;
    host.PATHNAME = "paths";
    call(host);
    EXPECT_THAT(host.CAPGRID, ElementsAre(11, 1));
    EXPECT_EQ(read_lines("_CPT.out").size(), 2);
    EXPECT_EQ(read_file("paths").empty(), STOREPATH == 2);
    EXPECT_EQ(host.XPATH[0], STOREPATH == 2 ? HostMemory::untouched : 301);
  }
}

TEST_F(Exports, AFailureEndsTheProcessWithItsStatus) {
  // The steps build on each other: no control file, an output name taken by a directory, a grid
  // too large for memory, and a missing row count. Faults in the input end with status 1, and
  // failures of files or memory with 2.
  HostMemory host(small_job);
  EXPECT_EXIT(call(host), ExitedWithCode(1), "Error encountered reading from file job.ctl");

  small_job.write();
  fs::create_directory("capture.asc");
  EXPECT_EXIT(call(host), ExitedWithCode(2), "moravel: capture.asc");

  replace_line("job.ctl", 2, "ncol 2000000000");
  replace_line("job.ctl", 3, "nrow 2000000000");
  EXPECT_EXIT(call(host), ExitedWithCode(2), "moravel: there is not enough memory");

  replace_line("job.ctl", 3, "rows 51");
  // EXPECT_EXIT matches standard error only, so standard output goes to a file that is read once
  // the child has ended.
  const auto call_with_output_in_file = [&] {
    if (std::freopen("output", "w", stdout) != nullptr) call(host);
  };
  EXPECT_EXIT(call_with_output_in_file(), ExitedWithCode(1), "");
  EXPECT_EQ(read_file("output"), "\n\n STOPPING:ERROR - must list NROW (UTL_READCHUNK)\n");
}

// From the start of a job to its end, with output waiting that cannot be written either.
// The first two allocations are the test's own.
TEST_F(Exports, MemoryThatStaysExhaustedIsReported) {
  small_job.write();
  fs::create_symlink("/dev/full", "result.pathln");
  HostMemory host(small_job);
  const auto call_with = [&](int allocations) {
    // This is set in the child only, so the count in the test process stays at -1.
    allocations_left = allocations;
    call(host);
  };
  // The counts run from 2 to 394 in steps of 7, to hit different stages of the job.
  for (int allocations = 2; allocations < 400; allocations += 7) {
    EXPECT_EXIT(call_with(allocations), ExitedWithCode(2), "moravel: ") << allocations;
  }
}

// Runs a job, and returns what it leaves in its files.
std::string files_after(HostMemory& host) {
  call(host);
  std::string all;
  for (const char* name :
       {"result.pathln", "result_CPT.out", "capture.asc", "ptsumary.dat", "test.txt"}) {
    all += read_file(name);
    // Without the removal, a file that the next job failed to write would pass as its output.
    fs::remove(name);
  }
  return all;
}

TEST_F(Exports, AHostWithoutStandardStreamsGetsTheSameFiles) {
  small_job.write();
  HostMemory ordinary(small_job);
  const std::string expected = files_after(ordinary);
  const auto run_without = [&](const std::vector<int>& descriptors) {
    // A file opened later gets the lowest free descriptor, so one of the library's could end up as
    // number 2 and receive messages. The check below therefore wants the numbers closed again
    // after the job.
    for (const int descriptor : descriptors) close(descriptor);
    HostMemory host(small_job);
    const bool same = files_after(host) == expected;
    const auto is_closed = [](int descriptor) { return fcntl(descriptor, F_GETFD) == -1; };
    // _Exit skips exit handlers and static destructors, so nothing after the check can change the
    // status.
    std::_Exit(same && std::ranges::all_of(descriptors, is_closed) ? 0 : 9);
  };
  EXPECT_EXIT(run_without({2}), ExitedWithCode(0), "");
  EXPECT_EXIT(run_without({0, 1, 2}), ExitedWithCode(0), "");
}

TEST_F(Exports, ThePathNameEndsAtItsFirstZero) {
  small_job.write();
  HostMemory ordinary(small_job);
  HostMemory padded(small_job);
  // The length that is passed grows to 64 with the name, so only the first zero can tell where the
  // name ends.
  padded.PATHNAME.resize(64, '\0');
  const std::string expected = files_after(ordinary);
  EXPECT_EQ(files_after(padded), expected);
}

// The no-data value invites an invalid operation, and the arrays show the last bit.
TEST_F(Exports, TheHostsFloatingPointSettingsStayItsOwn) {
  const TestJob job{.periods = {{flow_past_well, 1e6, one_well, "", std::nan("")}},
                    .points = {{301, 251}, {1e308, -1e308}}};
  job.write();
  HostMemory ordinary(job);
  call(ordinary);

  HostMemory host(job);
  // The flags are cleared before the traps are set, so that no earlier exception counts. With the
  // traps on, an invalid operation that reaches the host's settings would kill the process.
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_UPWARD);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  const int traps = fegetexcept();  // not every processor has them
  call(host);
  const std::tuple after{fegetexcept(), std::fegetround(), std::fetestexcept(FE_ALL_EXCEPT)};
  // The state is saved above and the defaults restored before the checks, which then run with
  // ordinary rounding and no traps.
  std::fesetenv(FE_DFL_ENV);
  EXPECT_EQ(after, std::tuple(traps, FE_UPWARD, 0));
  // The first job ran with rounding to nearest, so equal bits show that the host's upward rounding
  // did not reach the results.
  EXPECT_EQ(host.XPATH, ordinary.XPATH);
}

// The path points go into a pipe that the watcher drains, so the job cannot run away from it.
TEST_F(Exports, AnotherThreadWatchesTheCounterAndCutsTheJobShort) {
  const TestJob job{.lattice = {{{101, 101}, 3, 100, 100}}, .NOUT = 1};
  job.write();
  // A pipe opened for writing waits for its reader, so the job cannot begin its output before the
  // watcher is there. The watcher's loop ends when the job closes the pipe, which makes the join
  // below possible.
  ASSERT_EQ(mkfifo("result.pathln", 0600), 0);
  HostMemory host(job, 1);
  std::thread watcher([&] {
    std::ifstream paths("result.pathln");
    for (std::string line; std::getline(paths, line);) {
      // The job and the watcher share these fields while both run, hence the atomic access.
      if (std::atomic_ref(host.PCOUNT) >= 100) std::atomic_ref(host.RUNSTATUS) = 2;
    }
  });
  call(host);
  watcher.join();

  EXPECT_EQ(host.RUNSTATUS, 2);
  // The counter shows all 100 * 100 particles, although few of them have finished.
  EXPECT_EQ(host.PCOUNT, 10'000);
  const std::size_t finished = read_end_points().size();
  ASSERT_THAT(finished, testing::AllOf(testing::Ge(99), testing::Lt(1000)));
  // The results fill the grid from the front without a gap: the last finished particle has its
  // code, and the next entry is still 0.
  EXPECT_EQ(host.CAPGRID[finished - 1], 1);
  EXPECT_EQ(host.CAPGRID[finished], 0);
}

// A copy of the library, which a test loads and unloads when it likes.
class LoadedLibrary : public Sandbox {
 protected:
  void load() {
    // A copy under another name is loaded as a library of its own, with its own static state, even
    // where the test program is linked with the original. The slash in the path keeps dlopen from
    // searching elsewhere.
    fs::copy_file(MORAVEL_LIBRARY, "copy.so");
    library = dlopen("./copy.so", RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    entry = reinterpret_cast<decltype(entry)>(dlsym(library, "moravel2"));
  }

  void* library = nullptr;
  decltype(&moravel2) entry = nullptr;
};

// The job waits on a pipe, and is let go on by an exit handler that runs after the library's.
TEST_F(LoadedLibrary, TheHostMayExitWhileAJobRuns) {
  const TestJob job{.lattice = {{{101, 101}, 3, 10, 10}}, .NOUT = 1};
  job.write();
  ASSERT_EQ(mkfifo("result.pathln", 0600), 0);
  HostMemory host(job);
  const auto exit_during_job = [&] {
    // The exit handler cannot capture anything, so it reaches these as statics. They are
    // constructed before it is registered and are therefore destroyed after it has run.
    static std::thread worker;
    static std::ifstream paths;
    // Handlers run in reverse order of registration, so this must come before load() to run after
    // those of the library. Emptying the pipe lets the job finish, and only then can the join
    // return.
    std::atexit([] {
      paths.ignore(std::numeric_limits<std::streamsize>::max());
      worker.join();
    });
    load();
    worker = std::thread([&] { call(host, entry); });
    paths.open("result.pathln");
    // This waits for the first byte, so the job is surely running when exit is called.
    paths.peek();
    std::exit(7);
  };
  EXPECT_EXIT(exit_during_job(), ExitedWithCode(7), "");
  EXPECT_EQ(read_end_points().size(), 100);
}

// The listing's own descriptor is counted each time, which cancels out when two counts are
// compared.
auto open_files() { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); }

// Here and below, the sanitizer build adds the same for memory.
TEST_F(LoadedLibrary, UnloadingClosesItsFiles) {
  small_job.write();
  const auto before = open_files();
  load();
  HostMemory host(small_job);
  call(host, entry);
  // Some file stays open between jobs; without that, the check after dlclose would prove nothing.
  EXPECT_GT(open_files(), before);
  dlclose(library);
  EXPECT_EQ(open_files(), before);
}

TEST_F(Exports, ManyJobsLeaveNoFileOpen) {
  small_job.write();
  const auto run = [](int jobs) {
    for (int n = 0; n < jobs; ++n) {
      HostMemory host(small_job);
      host.RUNSTATUS = n % 2;
      call(host);
    }
  };
  // The first job may leave files open for the next one, so the count is taken after it and not
  // before.
  run(1);
  const auto after_one = open_files();
  run(30);
  EXPECT_EQ(open_files(), after_one);
}

// Returns what is left in the message field.
std::string export_grid(const std::string& name, int columns, int rows, int slice) {
  // The slice varies fastest, then the row from the bottom up, then the column. With 2 slices and
  // 2 rows, slice 2 has 2, 6, 10 in the bottom row and 4, 8, -12e-7 in the top one.
  const double array[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12e-7};
  const int slices = 2;
  const double nodata = -9999, x = 1.5, y = -2e6, dx = 10, dy = 0.25;
  // The field starts with a text, so finding it unchanged shows that no message was written.
  std::string message = fitted("as it was", MORAVEL_TEXT_LENGTH);
  UTL_writeASCIIASC(&nodata, &columns, &rows, &slices, array, &x, &y, &dx, &dy, &slice,
                    message.data(), fitted(name, MORAVEL_TEXT_LENGTH).data());
  return std::string(trim_right(message));
}

TEST_F(Exports, WritesASliceFromTheTopRowDown) {
  EXPECT_EQ(export_grid("  grid.asc", 3, 2, 2), "as it was");
  EXPECT_EQ(read_file("grid.asc"),
            "NCOLS     3\n"
            "NROWS     2\n"
            "XLLCENTER      1.500000000E+00\n"
            "YLLCENTER     -2.000000000E+06\n"
            "DX      1.000000000E+01\n"
            "DY      2.500000000E-01\n"
            "NODATA_VALUE      -9.999000E+03\n"
            "      0.40000000E+01      0.80000000E+01     -0.12000000E-05\n"
            "      0.20000000E+01      0.60000000E+01      0.10000000E+02\n"
            "PROJECTION\n"
            "NOTES\n");
  // A grid without columns and rows is accepted, even with slice 0, and leaves the seven header
  // lines and the two closing ones.
  EXPECT_EQ(export_grid("grid.asc", 0, 0, 0), "as it was");
  EXPECT_EQ(read_lines("grid.asc").size(), 9);
}

TEST_F(Exports, TellsTheHostWhyNoGridWasWritten) {
  EXPECT_EQ(export_grid(" no/folder", 3, 2, 1), "Error opening  no/folder");
  EXPECT_THAT(export_grid("grid.asc", 3, 2, 0), StartsWith("Error: ASC_SLICE"));
  EXPECT_THAT(export_grid("grid.asc", 3, 2, 3), StartsWith("Error: ASC_SLICE"));
  EXPECT_THAT(export_grid("grid.asc", 0, 2, 1), StartsWith("Error: ASC_NCOLS"));
  // The arguments are checked before the file is opened, so a refused call leaves none behind.
  EXPECT_FALSE(fs::exists("grid.asc"));
  // The device opens but takes no data, and a failed write ends the process instead of filling the
  // message field.
  EXPECT_EXIT(export_grid("/dev/full", 3, 2, 1), ExitedWithCode(2), "moravel: /dev/full");
}

}  // namespace
}  // namespace moravel
