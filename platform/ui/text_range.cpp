#include "platform/ui/text_range.h"

#include <limits>

#include "platform/foundation/unicode.h"

namespace platform::ui {
namespace {

std::size_t unitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

// The index into `points` where UTF-16 offset `offset` falls, or nullopt inside a pair or past the end.
std::optional<std::size_t> pointIndex(const std::u32string& points, std::size_t offset) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (units == offset) return i;
    units += unitsOf(points[i]);
    if (units > offset) return std::nullopt;
  }
  if (units == offset) return points.size();
  return std::nullopt;
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char32_t c : foundation::codePoints(text)) units += unitsOf(c);
  return units;
}

std::optional<std::string> replacingCharacters(std::string_view text, NSRange range, std::string_view replacement) {
  // A range whose end does not fit a size lies outside every text (its sum would wrap around).
  if (range.length > std::numeric_limits<std::size_t>::max() - range.location) return std::nullopt;
  const auto points = foundation::codePoints(text);
  auto begin = pointIndex(points, range.location);
  auto end = pointIndex(points, range.location + range.length);
  if (!begin || !end) return std::nullopt;
  return foundation::toUtf8(std::u32string_view(points).substr(0, *begin)) + std::string(replacement) +
         foundation::toUtf8(std::u32string_view(points).substr(*end));
}

}  // namespace platform::ui
