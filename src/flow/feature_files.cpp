/*
 * Reads the well, line-sink and pond files into the caller's containers. Each reader opens its
 * file through a FeatureFile, empties the container, takes the count and then reads up to that
 * many records. Problems with a count or a record mostly go through fail, whose false becomes the
 * reader's result, while succeed closes the file. The limits are checked before any storage is
 * sized from a count.
 */
#include "flow/feature_files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "runtime/free_format.h"
#include "utility/open_close.h"

namespace moravel {
namespace {

constexpr int well_unit = 21;
constexpr int line_and_pond_unit = 22;

// What a file counts, and how many of them it may hold.
struct Limit {
  std::string_view items;
  std::string_view name;
  int most;
  std::string_view separator = ": ";
};

// A feature file and the messages about it.
class FeatureFile {
 public:
  // Only a view of the name is kept for the messages, so the caller's text has to outlast this
  // object.
  FeatureFile(UnitTable& units, int unit, std::string_view name, std::optional<int> message_unit)
      : console_(units.output()),
        name_(name),
        input_(ReportedFile::input(units, unit, name, message_unit)) {}

  template <class... Items>
  ReadResult read(Items&&... items) {
    return read_free(input_.file(), std::forward<Items>(items)...);
  }

  // Always false, so that a caller can report and return in one statement.
  template <class... Items>
  bool fail(const Items&... items) {
    write_free(console_, items...);
    return false;
  }

  // A count equal to the limit passes. Otherwise two records are written, the first ending like
  // "exceeds MAXWELL: " and the limit. Negative counts pass too, and callers deal with them.
  bool check(int count, const Limit& limit) {
    if (count <= limit.most) return true;
    using std::string;
    fail("Error: Number of " + string(limit.items) + " in file ", name_,
         " exceeds " + string(limit.name) + string(limit.separator), limit.most);
    return fail("Increase " + string(limit.name) + " and recompile.");
  }

  // The count record. A negative count is 0.
  std::optional<int> read_count(const Limit& limit) {
    int count = 0;
    if (!read(count)) {
      fail("Error reading the number of " + std::string(limit.items) + " in file: ", name_);
      return std::nullopt;
    }
    // An empty optional means that the message is already written, so the readers just return
    // false.
    return check(count, limit) ? std::optional(std::max(count, 0)) : std::nullopt;
  }

  bool succeed() {
    input_.close();
    return true;
  }

 private:
  File& console_;
  std::string_view name_;
  ReportedFile input_;
};

}  // namespace

bool READ_WELLS(UnitTable& units, std::string_view name, std::vector<WELL_RECORD>& wells) {
  FeatureFile file(units, well_unit, name, std::nullopt);
  wells.clear();
  const std::optional<int> NWELLS = file.read_count({"wells", "MAXWELL", MAXWELL});
  if (!NWELLS) return false;

  for (int w = 1; w <= *NWELLS; ++w) {
    WELL_RECORD well;
    // The flag and the name are text items of 2 and 20 characters, read after the five numbers of
    // the same record.
    const ReadResult read = file.read(well.XW, well.YW, well.QW, well.WELLV4, well.WELLV5,
                                      TextItem{well.WELLFLAG, 2}, TextItem{well.WELLNAME, 20});
    // Every well enters the kriging around every other, so one that is not finite spoils them all.
    if (!read || !is_finite(well.position()) || !std::isfinite(well.QW)) {
      return file.fail("Error reading well data (x,y,q etc.) for well: ", w, " in file: ", name);
    }
    // A lower-case flag is stored as "R", so later code has one spelling to compare with.
    if (well.WELLFLAG == "r") well.WELLFLAG = "R";
    wells.push_back(std::move(well));
  }

  // Compares each pair once, by exact coordinates, so wells a rounding error apart are accepted.
  // If wells 2 and 5 share a point, the message names 5 as colocated with 2. By then all the wells
  // are stored, even though the result is a failure.
  for (int i = 0; i < *NWELLS; ++i) {
    for (int l = i + 1; l < *NWELLS; ++l) {
      if (wells[l].position() != wells[i].position()) continue;
      return file.fail("Error: Well: ", l + 1, " in file: ", name,
                       " is colocated with well: ", i + 1);
    }
  }
  return file.succeed();
}

bool READ_LINES(UnitTable& units, std::string_view name, std::vector<LINESINK_RECORD>& lines) {
  FeatureFile file(units, line_and_pond_unit, name, error_unit);
  lines.clear();
  const std::optional<int> NLINES = file.read_count({"lines", "MAXLINE", MAXLINE});
  if (!NLINES) return false;
  // All lines exist before any is read, so a file that ends early still leaves NLINES entries, the
  // unread ones without vertices.
  lines.resize(*NLINES);

  for (int l = 1; l <= *NLINES; ++l) {
    LINESINK_RECORD& line = lines[l - 1];
    int vertex_count = 0;
    const ReadResult header = file.read(vertex_count, line.LINEID);
    // The end of the file is tested before require, which would otherwise treat it as a failed
    // read.
    if (header.status == ReadStatus::EndOfFile) return file.succeed();
    header.require();
    // The line's LINEID is already stored when its vertex count is refused.
    if (!file.check(vertex_count, {"vertices", "MAXVERT", MAXVERT})) return false;

    // A negative count passes the check, and without max it would turn into a huge unsigned size.
    // The loop below then reads nothing.
    line.vertices.reserve(std::max(vertex_count, 0));
    for (int s = 1; s <= vertex_count; ++s) {
      VERTEX_RECORD vertex;
      const ReadResult read = file.read(vertex.position.x, vertex.position.y, vertex.LINEV3);
      // With a count of 10 and only 6 vertices in the file, the line keeps those 6 and the reader
      // succeeds.
      if (read.status == ReadStatus::EndOfFile) return file.succeed();
      if (!read) return file.fail("Error reading vertex: ", s, " of line: ", l, " in file: ", name);
      line.vertices.push_back(vertex);
    }
  }
  return file.succeed();
}

bool READ_PONDS(UnitTable& units, std::string_view name, POND_ARRAYS& ponds) {
  FeatureFile file(units, line_and_pond_unit, name, error_unit);
  ponds.clear();
  const std::optional<int> NPOND = file.read_count({"ponds", "MAXPOND", MAXPOND, " "});
  if (!NPOND) return false;

  for (int p = 1; p <= *NPOND; ++p) {
    POND_RECORD pond;
    // Unlike in READ_LINES, the end of the file is a failure here: a file that announces 3 ponds
    // and holds 2 stores both and returns false.
    if (!file.read(pond.PONDX, pond.PONDY, pond.PONDR, pond.PONDV4, pond.PONDV5)) {
      // "podn": the spelling stays, for whoever searches the console for this text.
      return file.fail("Error reading podn data in file ", name, ".");
    }
    ponds.push_back(pond);
  }
  return file.succeed();
}

}  // namespace moravel
