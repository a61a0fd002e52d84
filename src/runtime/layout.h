// Record layouts given as text at run time, such as "(I5,2(1X,1PE12.4)/)".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// One element of a layout.
struct Edit {
  enum class Kind {
    // Fields, which take a value each.
    I,
    F,
    E,
    D,
    ES,
    G,
    A,
    // Controls.
    Text,
    Skip,
    Tab,
    NewRecord,
    ScaleFactor,
    // The parentheses, which a LayoutCursor does not pass on.
    GroupStart,
    GroupEnd,
  };

  bool is_field() const { return kind <= Kind::A; }

  Kind kind = Kind::Text;
  int repeat = 1;
  int size = 0;  // a field's width (0: an A as wide as its text), the n of nX and Tn, the k of kP
  int decimals = 0;
  int exponent_digits = 0;
  std::string text{};
};

// The edits in order, with a GroupStart first and its GroupEnd last.
using Layout = std::vector<Edit>;

// Case and blanks do not matter outside quotes, nor does what follows the closing parenthesis.
// Empty when the text is no layout.
std::optional<Layout> parse_layout(std::string_view text);

// Walks through a layout with its repeat counts and groups unrolled.
class LayoutCursor {
 public:
  explicit LayoutCursor(const Layout& layout) : layout_(layout) {}

  // The next field or control; null at the end of the layout, after which it starts over.
  const Edit* next();

 private:
  struct OpenGroup {
    std::size_t first;
    int passes_left;
  };

  const Layout& layout_;
  std::size_t position_ = 0;
  int uses_ = 0;  // of the edit at position_
  std::vector<OpenGroup> groups_;
};

}  // namespace moravel
