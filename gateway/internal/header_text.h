// The text of a header field's value as HTTP reads it (RFC 9110 5.5, 5.6): without the blanks
// around it, its words compared whatever their case, its lists split at commas.
//
//   forEachListElement(" gzip, ,BR ", [](std::string_view coding) { ... });  // "gzip", then "BR"
//
// Thread contract: pure functions, safe from any thread.
#ifndef GATEWAY_INTERNAL_HEADER_TEXT_H_
#define GATEWAY_INTERNAL_HEADER_TEXT_H_

#include <cstddef>
#include <string_view>

namespace talvex::gateway::internal {

// The text without the spaces and tabs around it.
constexpr std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether two words are the same whatever the case of their ASCII letters.
constexpr bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Calls `each` with every element of a comma-separated list, trimmed, in order; an empty element
// (",,", or a list that is only blanks) is no element.
template <class Each>
constexpr void forEachListElement(std::string_view list, Each&& each) {
  for (;;) {
    const std::size_t comma = list.find(',');
    if (const std::string_view element = trimmed(list.substr(0, comma)); !element.empty()) each(element);
    if (comma == std::string_view::npos) return;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_HEADER_TEXT_H_
