/*
 * Turns a layout text into a flat list of edits and replays that list with its repeats unrolled.
 * LayoutParser reads one edit at a time and tracks the depth of the parentheses; makes_progress
 * then refuses a layout whose controls would repeat too often without a field. LayoutCursor relies
 * on what the parser ensures: balanced parentheses and repeat counts of at least 1.
 */
#include "runtime/layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "runtime/ascii.h"
#include "runtime/blanks.h"
#include "runtime/numbers.h"

namespace moravel {
namespace {

using Kind = Edit::Kind;

// Bounds the columns that one edit can cover.
constexpr int largest_size = 32767;

// Bounds how often a control can be carried out without a value being taken, as in "(999(999(/)))".
constexpr double most_idle_passes = 32767;

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view text) : rest_(text) {}

  std::optional<Layout> parse() {
    // Ensures that the first edit opens a group, so depth is 1 after the first pass and returns to
    // 0 at the matching parenthesis. A text that ends sooner makes next_edit fail.
    if (peek() != '(') return std::nullopt;
    Layout layout;
    int depth = 0;
    do {
      while (take(",")) continue;
      std::optional<Edit> edit = next_edit();
      if (!edit || edit->repeat < 1 || std::abs(edit->size) > largest_size) return std::nullopt;
      depth += edit->kind == Kind::GroupStart ? 1 : edit->kind == Kind::GroupEnd ? -1 : 0;
      layout.push_back(std::move(*edit));
    } while (depth > 0);
    return layout;
  }

 private:
  // Moves past blanks, so that rest_ then starts with the character returned, though in its own
  // case. The '\0' at the end matches no letter.
  char peek() {
    while (!rest_.empty() && is_blank(rest_.front())) rest_.remove_prefix(1);
    return rest_.empty() ? '\0' : to_upper(rest_.front());
  }

  bool take(std::string_view letters) {
    const std::string_view before = rest_;
    for (const char letter : letters) {
      if (peek() != letter) {
        // Gives back a partial match: for E12.4, the try for ES takes the E and must return it.
        rest_ = before;
        return false;
      }
      rest_.remove_prefix(1);
    }
    return true;
  }

  // -1, which suits no edit, for digits that are missing or beyond 32 bits.
  int take_count() {
    std::string digits;
    for (; is_digit(peek()); rest_.remove_prefix(1)) digits += rest_.front();
    return parse_integer(digits).value_or(-1);
  }

  std::optional<Edit> next_edit() {
    if (take(")")) return Edit{.kind = Kind::GroupEnd};
    if (peek() == '"' || peek() == '\'') return quoted_text();
    if (take("T")) return position(Kind::Tab, take_count());

    const bool negative = take("-");
    const int count = negative || is_digit(peek()) ? take_count() : 1;
    // Must come before the P: a bare -P has the count -1, and negating that would turn it into 1P.
    if (count < 0) return std::nullopt;
    if (take("P")) return Edit{.kind = Kind::ScaleFactor, .size = negative ? -count : count};
    if (negative) return std::nullopt;
    if (take("X")) return position(Kind::Skip, count);
    if (take("/")) return Edit{.kind = Kind::NewRecord, .repeat = count};
    if (take("(")) return Edit{.kind = Kind::GroupStart, .repeat = count};

    // ES stands before E, because E would match the first letter of ES12.4 and then find no
    // digits.
    static constexpr std::array<std::pair<std::string_view, Kind>, 7> fields = {{{"I", Kind::I},
                                                                                 {"F", Kind::F},
                                                                                 {"ES", Kind::ES},
                                                                                 {"E", Kind::E},
                                                                                 {"D", Kind::D},
                                                                                 {"G", Kind::G},
                                                                                 {"A", Kind::A}}};
    for (const auto& [letters, kind] : fields) {
      if (take(letters)) return field(kind, count);
    }
    return std::nullopt;
  }

  static std::optional<Edit> position(Kind kind, int columns) {
    if (columns < 1) return std::nullopt;
    return Edit{.kind = kind, .size = columns};
  }

  std::optional<Edit> field(Kind kind, int repeat) {
    Edit edit{.kind = kind, .repeat = repeat};
    if (kind == Kind::A && !is_digit(peek())) return edit;
    edit.size = take_count();
    if (kind != Kind::I && kind != Kind::A) {
      edit.decimals = take(".") ? take_count() : -1;
      // F takes no exponent width, so in F8.2E12.4 the second E begins the next edit.
      if (kind != Kind::F && take("E")) edit.exponent_digits = take_count();
    }
    if (edit.size < 1 || edit.decimals < 0 || edit.exponent_digits < 0 ||
        edit.exponent_digits > largest_size) {
      return std::nullopt;
    }
    return edit;
  }

  // A doubled quote stands for one.
  std::optional<Edit> quoted_text() {
    const char quote = rest_.front();
    Edit edit{.kind = Kind::Text};
    while (true) {
      // Here rest_ starts with a quote on each pass. For 'it''s' the first pass adds it and one
      // quote, the second adds s.
      const std::size_t end = rest_.find(quote, 1);
      if (end == std::string_view::npos) return std::nullopt;
      edit.text += rest_.substr(1, end - 1);
      rest_.remove_prefix(end + 1);
      if (!rest_.starts_with(quote)) return edit;
      edit.text += quote;
    }
  }

  std::string_view rest_;
};

// Whether no run of controls is repeated beyond reason before a field is reached.
bool makes_progress(const Layout& layout) {
  struct Group {
    int repeat = 1;
    bool has_field = false;
    double idle_passes = 1;
  };
  // The one entry at the start stands for what encloses the outermost group, so that closing this
  // group still finds a parent.
  std::vector<Group> open(1);
  for (const Edit& edit : layout) {
    if (edit.kind == Kind::GroupStart) {
      open.push_back({.repeat = edit.repeat});
      continue;
    }
    Group item{.repeat = edit.repeat, .has_field = edit.is_field()};
    if (edit.kind == Kind::GroupEnd) {
      item = open.back();
      open.pop_back();
    }
    // In (999(999(/))) the inner group counts 1 + 1 = 2, the middle one 1 + 999 * 2 = 1999, and
    // 999 * 1999 is beyond the bound. Counting in double keeps such products from overflowing. A
    // group with a field adds nothing to its parent's count.
    if (item.has_field) {
      open.back().has_field = true;
    } else if ((open.back().idle_passes += item.repeat * item.idle_passes) > most_idle_passes) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Layout> parse_layout(std::string_view text) {
  std::optional<Layout> layout = LayoutParser(text).parse();
  return layout && makes_progress(*layout) ? layout : std::nullopt;
}

// For (I5,2(1X,I3)/) the calls give I5, 1X, I3, 1X, I3, the slash and then null. The pointer leads
// into the layout, which must outlive its use.
const Edit* LayoutCursor::next() {
  while (position_ < layout_.size()) {
    const Edit& edit = layout_[position_];
    if (edit.kind == Kind::GroupStart) {
      groups_.push_back({++position_, edit.repeat});
    } else if (edit.kind != Kind::GroupEnd) {
      if (++uses_ == edit.repeat) {
        uses_ = 0;
        ++position_;
      }
      return &edit;
    } else if (--groups_.back().passes_left > 0) {
      position_ = groups_.back().first;
    } else {
      groups_.pop_back();
      ++position_;
    }
  }
  // With balanced parentheses no group is open here and uses_ is 0, so the position is all there
  // is to reset.
  position_ = 0;
  return nullptr;
}

}  // namespace moravel
