/*
 * Keeps one File for each unit number in a std::map, whose entries do not move when others are
 * added, so a reference from open stays good. The two streams are bound on construction.
 */
#include "runtime/unit_table.h"

#include <new>
#include <string>

#include "runtime/failure.h"

namespace moravel {

UnitTable::UnitTable(std::FILE* output_stream, std::FILE* error_stream) {
  files_.try_emplace(output_unit, output_stream);
  files_.try_emplace(error_unit, error_stream);
}

bool UnitTable::is_open(int unit) const {
  const auto entry = files_.find(unit);
  return entry != files_.end() && entry->second.is_open();
}

File& UnitTable::open(int unit, std::string_view name, OpenMode mode) {
  File& file = files_[unit];
  // A failure to close the unit's earlier file throws before the new one is opened.
  file.close_or_fail();
  if (!file.open(name, mode)) throw RuntimeError(std::string(name) + ": the file cannot be opened");
  return file;
}

void UnitTable::close_all() {
  for (auto& [unit, file] : files_) {
    try {
      file.close_or_fail();
    } catch (const RuntimeError& lost) {
      error().write_record(lost.error);
    } catch (const std::bad_alloc&) {
      // The file is closed; only the memory to tell of its loss is lacking.
    }
  }
}

}  // namespace moravel
