/*
 * Keeps the set of known font names under one lock; named() makes a UIFont only for a name in the
 * set, and registration adds to it.
 */
#include "platform/ui/font.h"

#include <mutex>
#include <set>

namespace platform::ui {
namespace {

std::mutex& fontMutex() {
  static std::mutex mutex;
  return mutex;
}
// The transparent std::less<> lets named() look up a string_view without building a string.
std::set<std::string, std::less<>>& fontNames() {
  static std::set<std::string, std::less<>> names{".SFUI-Regular", ".SFUI-Semibold", "Helvetica", "Helvetica-Bold"};
  return names;
}

}  // namespace

std::optional<UIFont> UIFont::named(std::string_view name, double size) {
  std::lock_guard lock(fontMutex());
  if (!fontNames().contains(name)) return std::nullopt;
  return UIFont{std::string(name), size};
}

void UIFont::registerFontName(std::string name) {
  std::lock_guard lock(fontMutex());
  fontNames().insert(std::move(name));
}

}  // namespace platform::ui
