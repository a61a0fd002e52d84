// The default floating-point environment for the length of a scope: no traps, rounding to nearest,
// full precision. The one before it comes back whole, with its flags as they were.
#pragma once

#include <cfenv>

#ifdef _WIN32
#include <xmmintrin.h>
#endif

namespace moravel {

class DefaultArithmetic {
 public:
  DefaultArithmetic() {
    std::fegetenv(&before_);
    std::fesetenv(FE_DFL_ENV);
#ifdef _WIN32
    _mm_setcsr(_MM_MASK_MASK);
#endif
  }

  ~DefaultArithmetic() {
    std::fesetenv(&before_);
#ifdef _WIN32
    _mm_setcsr(sse_before_);
#endif
  }

  DefaultArithmetic(const DefaultArithmetic&) = delete;
  DefaultArithmetic& operator=(const DefaultArithmetic&) = delete;

 private:
  std::fenv_t before_{};
#ifdef _WIN32
  // MinGW's fesetenv sets the x87 unit alone, and most of the arithmetic is done by SSE.
  unsigned sse_before_ = _mm_getcsr();
#endif
};

}  // namespace moravel
