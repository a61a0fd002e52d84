// The DLL's C++ runtime keeps its list of exceptions in flight for each thread, allocates it at the
// first throw, and aborts if that fails: exhausted memory could never be reported. That runtime is
// the DLL's alone and serves one call at a time, so one list that is always there takes its place.
#ifdef _WIN32

#include <cxxabi.h>

namespace __cxxabiv1 {

// The layout is that of the Itanium C++ ABI.
struct __cxa_eh_globals {
  void* caught;
  unsigned uncaught;
};

extern "C" __cxa_eh_globals* __cxa_get_globals() noexcept {
  static __cxa_eh_globals globals;
  return &globals;
}

extern "C" __cxa_eh_globals* __cxa_get_globals_fast() noexcept { return __cxa_get_globals(); }

}  // namespace __cxxabiv1

#endif
