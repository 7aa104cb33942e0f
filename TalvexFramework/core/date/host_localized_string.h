// The host application's own string table, as the date operations reach it: a lookup of a
// text by its English key. Until the host (or a test) installs one, every key answers itself.
// Safe to install and call from any thread; the lookup itself must be callable from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_HOST_LOCALIZED_STRING_H_
#define TALVEXFRAMEWORK_CORE_DATE_HOST_LOCALIZED_STRING_H_

#include <functional>
#include <string>

namespace talvex {

// Returns the host's text for `key`, or `key` itself when the host has none.
using HostStringLookup = std::function<std::string(const std::string& key)>;

// Installs the host's lookup; an empty function restores the default (the key itself).
void setHostStringLookup(HostStringLookup lookup);

// The host's text for `key` through the installed lookup.
std::string hostLocalizedString(const std::string& key);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_HOST_LOCALIZED_STRING_H_
