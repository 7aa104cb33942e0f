#include "platform/foundation/user_defaults.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <expected>

#include <nlohmann/json.hpp>

#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/internal/json_nesting.h"

namespace platform::foundation {
namespace {

// File layout: one JSON object. Texts, Booleans and numbers are stored as themselves; data is
// stored as {"data": "<Base64>"} so that it stays apart from texts.
constexpr const char* kDataTag = "data";

std::filesystem::path standardFile() { return appHome() / "UserDefaults.json"; }

// The stored values are a few texts and flags and one picture the gateway sent (a reply is at most
// 16 MB): a larger file is damaged, and read as none.
constexpr std::uintmax_t kLargestFile = 32u << 20;
// Each stored value is a text, a flag, a number or a data object: four values and members at most.
// Room for 25,000 keys, far above the few dozen kept; a file of millions of values is damaged.
constexpr std::size_t kLargestValueCount = 100'000;

}  // namespace

struct UserDefaults::Impl {
  std::filesystem::path file;
  bool followsAppHome = false;
  nlohmann::json values = nlohmann::json::object();

  void load() {
    values = nlohmann::json::object();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return;
    // The store's own file only: a link is not followed. A damaged file is replaced by the next
    // save's rename; an entry that is no regular file, which a rename may not replace (a folder),
    // is set aside now.
    std::expected<Data, FileReadFailure> bytes = FileManager::read(file, kLargestFile, FileLinks::refuse);
    if (!bytes) {
      std::fputs("UserDefaults: the stored file is unreadable; starting empty\n", stdout);
      if (bytes.error() == FileReadFailure::notRegularFile) FileManager::setAsideUnlessRegularFile(file);
      return;
    }
    auto parsed = parseJsonWithinNesting(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                         {.maxValues = kLargestValueCount});
    if (parsed.is_object()) {
      values = std::move(parsed);
    } else {
      std::fputs("UserDefaults: the stored file is unreadable; starting empty\n", stdout);
    }
  }

  void save() {
    std::string text = values.dump();
    FileManager::createPrivateDirectories(file.parent_path());
    if (!FileManager::writeAtomically(file, dataFromText(text))) {
      std::fputs("UserDefaults: the stored file could not be written\n", stdout);
    }
  }

  const nlohmann::json* find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
  }

  void put(std::string_view key, nlohmann::json value) {
    values[std::string(key)] = std::move(value);
    save();
  }
};

UserDefaults& UserDefaults::standard() {
  static UserDefaults* instance = [] {
    auto* defaults = new UserDefaults(standardFile());
    defaults->impl_->followsAppHome = true;
    return defaults;
  }();
  return *instance;
}

UserDefaults::UserDefaults(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->load();
}

UserDefaults::~UserDefaults() = default;

std::optional<std::string> UserDefaults::string(std::string_view forKey) const {
  std::lock_guard lock(mutex_);
  const auto* v = impl_->find(forKey);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<Data> UserDefaults::data(std::string_view forKey) const {
  std::lock_guard lock(mutex_);
  const auto* v = impl_->find(forKey);
  if (v == nullptr || !v->is_object()) return std::nullopt;
  auto tagged = v->find(kDataTag);
  if (tagged == v->end() || !tagged->is_string()) return std::nullopt;
  return base64Decoded(tagged->get<std::string>());
}

bool UserDefaults::boolValue(std::string_view forKey) const {
  std::lock_guard lock(mutex_);
  const auto* v = impl_->find(forKey);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

std::int64_t UserDefaults::integer(std::string_view forKey) const {
  std::lock_guard lock(mutex_);
  const auto* v = impl_->find(forKey);
  if (v == nullptr || !v->is_number()) return 0;
  if (v->is_number_float()) {
    double d = v->get<double>();
    // Out-of-range doubles have no integer value.
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;
    return static_cast<std::int64_t>(d);
  }
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return 0;
  return v->get<std::int64_t>();
}

double UserDefaults::doubleValue(std::string_view forKey) const {
  std::lock_guard lock(mutex_);
  const auto* v = impl_->find(forKey);
  return (v != nullptr && v->is_number()) ? v->get<double>() : 0.0;
}

void UserDefaults::setString(std::string_view value, std::string_view forKey) {
  std::lock_guard lock(mutex_);
  impl_->put(forKey, nlohmann::json(std::string(value)));
}

void UserDefaults::setData(const Data& value, std::string_view forKey) {
  std::lock_guard lock(mutex_);
  impl_->put(forKey, nlohmann::json{{kDataTag, base64Encoded(value)}});
}

void UserDefaults::setBool(bool value, std::string_view forKey) {
  std::lock_guard lock(mutex_);
  impl_->put(forKey, nlohmann::json(value));
}

void UserDefaults::setInteger(std::int64_t value, std::string_view forKey) {
  std::lock_guard lock(mutex_);
  impl_->put(forKey, nlohmann::json(value));
}

void UserDefaults::setDouble(double value, std::string_view forKey) {
  if (!std::isfinite(value)) return;
  std::lock_guard lock(mutex_);
  impl_->put(forKey, nlohmann::json(value));
}

void UserDefaults::removeObject(std::string_view forKey) {
  std::lock_guard lock(mutex_);
  auto it = impl_->values.find(forKey);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->save();
}

void UserDefaults::reload() {
  std::lock_guard lock(mutex_);
  if (impl_->followsAppHome) impl_->file = standardFile();
  impl_->load();
}

std::filesystem::path UserDefaults::file() const {
  std::lock_guard lock(mutex_);
  return impl_->file;
}

}  // namespace platform::foundation
