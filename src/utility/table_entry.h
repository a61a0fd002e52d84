// Checked access to tables whose entries a caller numbers from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/failure.h"

namespace moravel {

template <class T>
const T& entry(std::span<const T> table, std::int64_t number) {
  if (number < 1 || number > std::ssize(table)) {
    throw RuntimeError("a table of " + std::to_string(table.size()) + " has no entry " +
                       std::to_string(number));
  }
  return table[static_cast<std::size_t>(number - 1)];
}

}  // namespace moravel
