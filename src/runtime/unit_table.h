// The files that the library holds open, by unit number.
#pragma once

#include <cstdio>
#include <map>
#include <string_view>

#include "runtime/file.h"

namespace moravel {

inline constexpr int error_unit = 0;
inline constexpr int output_unit = 6;

class UnitTable {
 public:
  explicit UnitTable(std::FILE* output_stream = stdout, std::FILE* error_stream = stderr);

  // The unit's file, open or not. The reference stays valid for as long as the table lives.
  File& operator[](int unit) { return files_[unit]; }

  File& output() { return files_[output_unit]; }
  File& error() { return files_[error_unit]; }

  bool is_open(int unit) const;

  // Opens the unit without a report; a failure is a RuntimeError.
  File& open(int unit, std::string_view name, OpenMode mode);

  // Closes every file on the way out of the process, telling of any that lost output.
  void close_all();

 private:
  std::map<int, File> files_;
};

}  // namespace moravel
