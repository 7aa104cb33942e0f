/*
 * Tracks registered graphics fonts by PostScript name in a set under one lock. Registration adds
 * the name, then makes the font's names known to UIFont; unregistration only removes it from the
 * set. A refusal puts a CTFontManagerError in the caller's slot when one is given.
 */
#include "platform/ui/font_manager.h"

#include <memory>
#include <mutex>
#include <set>

#include "platform/ui/font.h"

namespace platform::ui {
namespace {

std::mutex g_mutex;
std::set<std::string, std::less<>> g_registered;

void fail(ErrorPtr* error, CTFontManagerErrorCode code, const std::string& name) {
  if (error) *error = std::make_shared<const CTFontManagerError>(code, name);
}

}  // namespace

std::string CTFontManagerError::description() const {
  const bool already = code_ == CTFontManagerErrorCode::alreadyRegistered;
  return "The font '" + postScriptName_ + "' is " + (already ? "already" : "not") +
         " registered. (CTFontManagerErrorDomain error " + std::to_string(static_cast<long>(code_)) + ")";
}

bool CTFontManagerRegisterGraphicsFont(const graphics::CGFont& font, ErrorPtr* error) {
  {
    std::lock_guard lock(g_mutex);
    // insert() reports false when the name is already present, which is how a repeated
    // registration is refused.
    if (!g_registered.insert(font.postScriptName()).second) {
      fail(error, CTFontManagerErrorCode::alreadyRegistered, font.postScriptName());
      return false;
    }
  }
  // Runs after the lock is released, since UIFont takes its own lock; empty names are skipped.
  for (const std::string& name : {font.postScriptName(), font.fullName(), font.familyName()}) {
    if (!name.empty()) UIFont::registerFontName(name);
  }
  return true;
}

bool CTFontManagerUnregisterGraphicsFont(const graphics::CGFont& font, ErrorPtr* error) {
  std::lock_guard lock(g_mutex);
  if (g_registered.erase(font.postScriptName()) == 0) {
    fail(error, CTFontManagerErrorCode::notRegistered, font.postScriptName());
    return false;
  }
  return true;
}

}  // namespace platform::ui
