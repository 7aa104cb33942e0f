/*
 * Maps a hardware identifier to a marketing name by a linear search of a fixed table, with
 * simulator identifiers resolved through an environment variable. `UIDeviceModel::modelName` reads
 * the identifier once, from the kernel or from a test reader, maps it, and publishes a pointer to
 * the result through an atomic, using a lock only until a name is set. Every name computed is kept
 * in a deque, so references handed out earlier stay valid after the test setter forces a
 * recompute. The test setter and the first computation share one mutex.
 */
#include "TalvexFramework/core/device/device_model_name.h"

#include <sys/utsname.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace talvex {
namespace {

// String views over literals, so the whole table can be constexpr with static storage.
struct Row {
  std::string_view identifier;
  std::string_view name;
};

constexpr auto kDevices = std::to_array<Row>({
    {"iPod5,1", "iPod touch (5th generation)"},
    {"iPod7,1", "iPod touch (6th generation)"},
    {"iPod9,1", "iPod touch (7th generation)"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4s"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5"},
    {"iPhone5,3", "iPhone 5c"},
    {"iPhone5,4", "iPhone 5c"},
    {"iPhone6,1", "iPhone 5s"},
    {"iPhone6,2", "iPhone 5s"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone9,1", "iPhone 7"},
    {"iPhone9,3", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,4", "iPhone 7 Plus"},
    {"iPhone10,1", "iPhone 8"},
    {"iPhone10,4", "iPhone 8"},
    {"iPhone10,2", "iPhone 8 Plus"},
    {"iPhone10,5", "iPhone 8 Plus"},
    {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,4", "iPhone XS Max"},
    {"iPhone11,6", "iPhone XS Max"},
    {"iPhone11,8", "iPhone XR"},
    {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"},
    {"iPhone12,5", "iPhone 11 Pro Max"},
    {"iPhone13,1", "iPhone 12 mini"},
    {"iPhone13,2", "iPhone 12"},
    {"iPhone13,3", "iPhone 12 Pro"},
    {"iPhone13,4", "iPhone 12 Pro Max"},
    {"iPhone14,4", "iPhone 13 mini"},
    {"iPhone14,5", "iPhone 13"},
    {"iPhone14,2", "iPhone 13 Pro"},
    {"iPhone14,3", "iPhone 13 Pro Max"},
    {"iPhone14,7", "iPhone 14"},
    {"iPhone14,8", "iPhone 14 Plus"},
    {"iPhone15,2", "iPhone 14 Pro"},
    {"iPhone15,3", "iPhone 14 Pro Max"},
    {"iPhone15,4", "iPhone 15"},
    {"iPhone15,5", "iPhone 15 Plus"},
    {"iPhone16,1", "iPhone 15 Pro"},
    {"iPhone16,2", "iPhone 15 Pro Max"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone12,8", "iPhone SE (2nd generation)"},
    {"iPhone14,6", "iPhone SE (3rd generation)"},
    {"iPad2,1", "iPad 2"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2"},
    {"iPad2,4", "iPad 2"},
    {"iPad3,1", "iPad (3rd generation)"},
    {"iPad3,2", "iPad (3rd generation)"},
    {"iPad3,3", "iPad (3rd generation)"},
    {"iPad3,4", "iPad (4th generation)"},
    {"iPad3,5", "iPad (4th generation)"},
    {"iPad3,6", "iPad (4th generation)"},
    {"iPad6,11", "iPad (5th generation)"},
    {"iPad6,12", "iPad (5th generation)"},
    {"iPad7,5", "iPad (6th generation)"},
    {"iPad7,6", "iPad (6th generation)"},
    {"iPad7,11", "iPad (7th generation)"},
    {"iPad7,12", "iPad (7th generation)"},
    {"iPad11,6", "iPad (8th generation)"},
    {"iPad11,7", "iPad (8th generation)"},
    {"iPad12,1", "iPad (9th generation)"},
    {"iPad12,2", "iPad (9th generation)"},
    {"iPad13,18", "iPad (10th generation)"},
    {"iPad13,19", "iPad (10th generation)"},
    {"iPad4,1", "iPad Air"},
    {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"iPad11,3", "iPad Air (3rd generation)"},
    {"iPad11,4", "iPad Air (3rd generation)"},
    {"iPad13,1", "iPad Air (4th generation)"},
    {"iPad13,2", "iPad Air (4th generation)"},
    {"iPad13,16", "iPad Air (5th generation)"},
    {"iPad13,17", "iPad Air (5th generation)"},
    {"iPad2,5", "iPad mini"},
    {"iPad2,6", "iPad mini"},
    {"iPad2,7", "iPad mini"},
    {"iPad4,4", "iPad mini 2"},
    {"iPad4,5", "iPad mini 2"},
    {"iPad4,6", "iPad mini 2"},
    {"iPad4,7", "iPad mini 3"},
    {"iPad4,8", "iPad mini 3"},
    {"iPad4,9", "iPad mini 3"},
    {"iPad5,1", "iPad mini 4"},
    {"iPad5,2", "iPad mini 4"},
    {"iPad11,1", "iPad mini (5th generation)"},
    {"iPad11,2", "iPad mini (5th generation)"},
    {"iPad14,1", "iPad mini (6th generation)"},
    {"iPad14,2", "iPad mini (6th generation)"},
    {"iPad6,3", "iPad Pro (9.7-inch)"},
    {"iPad6,4", "iPad Pro (9.7-inch)"},
    {"iPad7,3", "iPad Pro (10.5-inch)"},
    {"iPad7,4", "iPad Pro (10.5-inch)"},
    {"iPad8,1", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,2", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,3", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,4", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,9", "iPad Pro (11-inch) (2nd generation)"},
    {"iPad8,10", "iPad Pro (11-inch) (2nd generation)"},
    {"iPad13,4", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad13,5", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad13,6", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad13,7", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad14,3", "iPad Pro (11-inch) (4th generation)"},
    {"iPad14,4", "iPad Pro (11-inch) (4th generation)"},
    {"iPad6,7", "iPad Pro (12.9-inch) (1st generation)"},
    {"iPad6,8", "iPad Pro (12.9-inch) (1st generation)"},
    {"iPad7,1", "iPad Pro (12.9-inch) (2nd generation)"},
    {"iPad7,2", "iPad Pro (12.9-inch) (2nd generation)"},
    {"iPad8,5", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,6", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,7", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,8", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,11", "iPad Pro (12.9-inch) (4th generation)"},
    {"iPad8,12", "iPad Pro (12.9-inch) (4th generation)"},
    {"iPad13,8", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad13,9", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad13,10", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad13,11", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad14,5", "iPad Pro (12.9-inch) (6th generation)"},
    {"iPad14,6", "iPad Pro (12.9-inch) (6th generation)"},
    {"AppleTV5,3", "Apple TV"},
    {"AppleTV6,2", "Apple TV 4K"},
    {"AudioAccessory1,1", "HomePod"},
    {"AudioAccessory5,1", "HomePod mini"},
});

// Exact, case-sensitive comparison, with the first matching row winning: "iPhone14,2" gives
// "iPhone 13 Pro".
std::optional<std::string_view> tableName(std::string_view identifier) {
  for (const Row& row : kDevices) {
    if (row.identifier == identifier) return row.name;
  }
  return std::nullopt;
}

// The kernel's `machine` field: every non-zero byte of the zero-filled record, in order.
// Bytes outside ASCII become "?" so that the text stays valid UTF-8 in a JSON body.
std::string kernelIdentifier() {
  struct utsname record;
  // The record is zero-filled first, so if `uname` fails (its result is not checked) the
  // identifier comes out empty, and `modelName("")` returns "".
  std::memset(&record, 0, sizeof record);
  uname(&record);
  std::string identifier;
  // Walks the whole fixed-size array and skips zero bytes rather than stopping at the first one.
  for (char byte : record.machine) {
    if (byte == '\0') continue;
    // The cast makes bytes of 0x80 and above compare as large even where `char` is signed.
    identifier += static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
  }
  return identifier;
}

// Guards `g_reader` and `g_names` and serializes the first computation of the name.
std::mutex g_mutex;
std::function<std::string()> g_reader;
// The published name; null means not yet computed, or reset by the test setter.
std::atomic<const std::string*> g_name{nullptr};
// `emplace_back` on a deque never moves existing elements, so earlier references stay valid.
std::deque<std::string> g_names;  // every name ever handed out stays alive for the process

}  // namespace

// Example: "x86_64" with SIMULATOR_MODEL_IDENTIFIER set to "iPhone14,2" gives "Simulator iPhone 13
// Pro". With the variable unset it gives "Simulator iOS". An unknown value "Foo" gives "Simulator
// Foo".
std::string modelName(std::string_view forIdentifier) {
  if (std::optional<std::string_view> name = tableName(forIdentifier)) return std::string(*name);
  if (forIdentifier == "i386" || forIdentifier == "x86_64" || forIdentifier == "arm64") {
    const char* simulated = std::getenv("SIMULATOR_MODEL_IDENTIFIER");
    std::string_view value = simulated != nullptr ? simulated : "iOS";
    std::optional<std::string_view> name = tableName(value);
    return "Simulator " + std::string(name ? *name : value);
  }
  return std::string(forIdentifier);
}

const std::string& UIDeviceModel::modelName() {
  // Lock-free path: this acquire pairs with the release store below, so the string is fully built
  // before it is seen.
  if (const std::string* name = g_name.load(std::memory_order_acquire)) return *name;
  std::lock_guard lock(g_mutex);
  // A second check under the lock, so two threads that both missed above compute the name only
  // once.
  if (const std::string* name = g_name.load(std::memory_order_acquire)) return *name;
  // The reader runs with `g_mutex` held. It must not call `modelName` or the test setter, because
  // `std::mutex` is not recursive.
  std::string identifier = g_reader ? g_reader() : kernelIdentifier();
  const std::string& stored = g_names.emplace_back(talvex::modelName(identifier));
  g_name.store(&stored, std::memory_order_release);
  return stored;
}

void UIDeviceModel::setHardwareIdentifierReaderForTesting(std::function<std::string()> reader) {
  std::lock_guard lock(g_mutex);
  g_reader = std::move(reader);
  // Clearing only the pointer forces the next call to recompute, while strings already returned
  // stay alive in `g_names`.
  g_name.store(nullptr, std::memory_order_release);
}

}  // namespace talvex
