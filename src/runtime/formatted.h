// Reads and writes that follow a run-time layout. When the values outnumber its fields, the layout
// is used again from its start on a new record; after the last value it runs on to its next field.
#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "runtime/file.h"

namespace moravel {

// A text that is no layout, or a field that does not suit the value's type, is a read error.
// Lines count as padded with blanks.
ReadResult read_formatted(File& file, std::string_view layout, std::span<int> values);
ReadResult read_formatted(File& file, std::string_view layout, std::span<double> values);

using OutputItem = std::variant<int, double, std::string_view>;

// The same faults are a RuntimeError here.
void write_formatted(File& file, std::string_view layout, std::span<const OutputItem> items);

}  // namespace moravel
