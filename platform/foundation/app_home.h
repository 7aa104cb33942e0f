// Where an app's own data lives: the stand-in for the app sandbox's container.
//
// The app home is TALVEX_APP_HOME when set, else $XDG_DATA_HOME/<app name> (with
// XDG_DATA_HOME defaulting to ~/.local/share). It holds the user defaults file and the
// Documents folder. Folders made here are private to the user (mode 0700).
// The settings are read at each call; safe from any thread.
#ifndef PLATFORM_FOUNDATION_APP_HOME_H_
#define PLATFORM_FOUNDATION_APP_HOME_H_

#include <filesystem>
#include <string>

namespace platform::foundation {

// The running program's file name (the last component of /proc/self/exe).
std::string appName();

// The app home, created when missing.
std::filesystem::path appHome();

// The app's documents folder, <app home>/Documents, created when missing. The location is
// returned even when it could not be created; writes into it then fail.
std::filesystem::path documentsDirectory();

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_APP_HOME_H_
