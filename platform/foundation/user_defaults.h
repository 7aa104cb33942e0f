// Stand-in for UserDefaults: a small store of typed values under text keys, kept in one JSON
// file per app in the app home.
//
// Thread contract: every member may be called from any thread; calls are serialised by an
// internal lock, and each change is written to disk before the call returns. A write replaces
// the file atomically (mode 0600), so a crash leaves the old or the new contents.
// Reads are typed: a value stored under another type reads as absent (or as false/0).
#ifndef PLATFORM_FOUNDATION_USER_DEFAULTS_H_
#define PLATFORM_FOUNDATION_USER_DEFAULTS_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/data.h"

namespace platform::foundation {

class UserDefaults {
 public:
  // The app's store, in <app home>/UserDefaults.json, loaded at the first call.
  static UserDefaults& standard();

  // A store over `file`; its values are loaded now. A missing or unreadable file is an empty
  // store (an unreadable file is replaced at the next change). The file is the store's own: a link
  // there is not followed, and an entry that is no regular file (a link, a folder, a FIFO) is set
  // aside at once as FileManager::setAsideUnlessRegularFile does, so the next change can replace it.
  explicit UserDefaults(std::filesystem::path file);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  std::optional<std::string> string(std::string_view forKey) const;
  std::optional<Data> data(std::string_view forKey) const;
  // false, 0 and 0.0 when the key holds no value of that type, as on the phone. Integers
  // and doubles read each other's values (a double is truncated towards zero).
  bool boolValue(std::string_view forKey) const;
  std::int64_t integer(std::string_view forKey) const;
  double doubleValue(std::string_view forKey) const;

  void setString(std::string_view value, std::string_view forKey);
  // Kept in the file as Base64 text.
  void setData(const Data& value, std::string_view forKey);
  void setBool(bool value, std::string_view forKey);
  void setInteger(std::int64_t value, std::string_view forKey);
  // Non-finite values cannot be kept in JSON and are ignored.
  void setDouble(double value, std::string_view forKey);
  void removeObject(std::string_view forKey);

  // Drops the values in memory and loads them again from the file (for `standard()`, from the
  // current app home), as a new launch of the app would see them. For tests.
  void reload();

  // The file that holds the values.
  std::filesystem::path file() const;

 private:
  struct Impl;
  mutable std::mutex mutex_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_USER_DEFAULTS_H_
