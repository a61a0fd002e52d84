// The boundary: the library's one state, pointers into types, and failures into exit statuses.

#ifdef _WIN32
#define MORAVEL_API __declspec(dllexport)
#else
// This has to be defined before moravel.h is included, since the header falls back to an empty
// macro. Default visibility exports the two routines even from a build that hides other symbols.
#define MORAVEL_API __attribute__((visibility("default")))
#endif
#include "moravel.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "runtime/blanks.h"
#include "runtime/default_arithmetic.h"
#include "runtime/failure.h"
#include "tracking/job.h"
#include "utility/grid_export.h"

namespace moravel {
namespace {

// The state rests here between calls. A call takes it away, so that a host that exits on another
// thread cannot destroy it under the job.
std::atomic<LibraryState*> resting = nullptr;

// Runs when the library is unloaded or the process exits. While a call holds the state the
// exchange yields null, and deleting null does nothing.
const struct Unloading {
  ~Unloading() { delete resting.exchange(nullptr); }
} unloading;

// Hosts take a return to mean that the work was done, so a failure cannot return.
[[noreturn]] void end_process(LibraryState* library, int exit_status, std::string_view output,
                              std::string_view error) {
  if (!output.empty()) File(stdout).write_record(output);
  if (!error.empty()) File(stderr).write_record(error);
  if (library != nullptr) library->units.close_all();
  // std::exit destroys static objects, so the state goes back first and Unloading can delete it.
  // The units are closed before that. The pointer is null when the state itself could not be
  // created.
  resting = library;
  std::exit(exit_status);
}

// As a RuntimeError would, but making one takes memory, and there may be none left.
[[noreturn]] void end_process(LibraryState* library, const char* problem) {
  // The prefix and the problem are written as separate pieces, so that no joined string has to be
  // allocated.
  std::fputs(RuntimeError::prefix, stderr);
  end_process(library, RuntimeError::status, {}, problem);
}

// Takes the state, or creates it on the first call, runs the work and puts the state back for the
// next call. Every exception caught here ends the process. As the function is noexcept, one of
// another type terminates it too, so none unwinds into the host's C frames.
template <class Work>
void run_export(Work work) noexcept {
  LibraryState* library = resting.exchange(nullptr);
  try {
    // Being local to the try block, this is destroyed before a handler runs as well as after a
    // success.
    const DefaultArithmetic arithmetic;
    if (library == nullptr) library = new LibraryState;
    work(*library);
    resting = library;
  } catch (const Failure& failure) {
    end_process(library, failure.exit_status, failure.output, failure.error);
  } catch (const std::bad_alloc&) {
    end_process(library, "there is not enough memory");
  } catch (const std::exception& error) {
    end_process(library, error.what());
  }
}

}  // namespace
}  // namespace moravel

using namespace moravel;

void moravel2(const int32_t* STOREPATH, int32_t* PCOUNT, int32_t* RUNSTATUS, int32_t* NCOLX,
              int32_t* NROWX, int32_t* CAPGRID, const char* CTLNAME, const int32_t* HEADSWITCH,
              int32_t* NPATH, double* XPATH, double* YPATH, double* TPATH, const void* /*SPAREARG*/,
              const int32_t* NPTP, const char* PATHNAME, const int32_t* PATHNAMELEN) {
  // A negative length would turn into a huge unsigned one, so it becomes 0. The view points into
  // the host's memory, which has to stay valid during the call.
  const std::string_view path_name(PATHNAME, std::max(*PATHNAMELEN, 0));
  run_export([&](LibraryState& library) {
    run_job(library, {.CTLNAME = {CTLNAME, MORAVEL_TEXT_LENGTH},
                      .PATHNAME = path_name.substr(0, path_name.find('\0')),
                      .STOREPATH = *STOREPATH % 2 != 0,
                      .read_heads = *HEADSWITCH != 1,
                      .PCOUNT = SharedWord(*PCOUNT),
                      .RUNSTATUS = SharedWord(*RUNSTATUS),
                      .NCOLX = *NCOLX,
                      .NROWX = *NROWX,
                      .CAPGRID = CAPGRID,
                      .paths = {NPATH, XPATH, YPATH, TPATH, *NPTP}});
  });
}

void UTL_writeASCIIASC(const double* ASC_NODATA, const int32_t* ASC_NCOLS, const int32_t* ASC_NROWS,
                       const int32_t* ASC_N1, const double* ASC_ARRAY, const double* ASC_XLL,
                       const double* ASC_YLL, const double* ASC_DX, const double* ASC_DY,
                       const int32_t* ASC_SLICE, char* ASC_MSG, const char* ASC_FNAME) {
  run_export([&](LibraryState& library) {
    const GridSlice slice{.ASC_ARRAY = ASC_ARRAY,
                          .ASC_N1 = *ASC_N1,
                          .ASC_NROWS = *ASC_NROWS,
                          .ASC_NCOLS = *ASC_NCOLS,
                          .ASC_SLICE = *ASC_SLICE,
                          .lower_left = {*ASC_XLL, *ASC_YLL},
                          .spacing = {*ASC_DX, *ASC_DY},
                          .ASC_NODATA = *ASC_NODATA};
    // A message here is an ordinary result: the call returns to the host with it, whereas an
    // exception from the same work ends the process.
    if (const auto message =
            write_grid_slice(library.units, slice, {ASC_FNAME, MORAVEL_TEXT_LENGTH})) {
      std::ranges::copy(fitted(*message, MORAVEL_TEXT_LENGTH), ASC_MSG);
    }
  });
}
