// A number as a text of limited width, with as many significant digits as fit.
#pragma once

#include <string>

namespace moravel {

enum class NumberTextStatus {
  Unreadable = -3,  // the text does not read back as a number
  TooLong = -2,     // the text came out wider than asked
  Ok = 0,
  BeyondSingle = 1,  // IPREC is 0 and the exponent's size is above 38, or the value is not finite
  BeyondDouble = 2,  // the same for any other IPREC, above 275
  NoRoom = 3,        // no form fits in the width
};

struct NumberText {
  NumberTextStatus IERR = NumberTextStatus::Ok;
  std::string TEXT{};
  double RBACK = 0;  // the value that TEXT shows
};

// The full exponent form if NWIDTH has room for it, else a fixed form if the value suits one, else
// a compact exponent form such as 1.2346E8.
// IPREC 0 uses up to 15 characters and the letter E; any other, up to 23 and, when compact, D.
// An IFORM other than 0 leaves the point out of the compact form (60221E19); 1 also allows a whole
// number without a point.
NumberText UTL_NUM2STR(double VALUE, int NWIDTH, int IPREC, int IFORM);

}  // namespace moravel
