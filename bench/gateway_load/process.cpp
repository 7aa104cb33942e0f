/*
 * Reads a process's peak and resident memory and the system's available memory from /proc, picks
 * random loopback addresses, finds a port in a printed URL, and parses and prints the gateway's
 * counts line. countsOf and Counts::text share the one table kCountNames, which ties each printed
 * name to a Counts member. Adding an entry there changes both the parse and the text.
 */
#include "gateway_load/process.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace gateway_load {

// Gateway::spawn uses the smaller of this and the hard limit as the child's soft limit, so left at
// RLIM_INFINITY it gives the gateway the hard limit.
rlim_t startingFileLimit = RLIM_INFINITY;

// VmHWM and VmRSS of /proc/<pid>/status; none once the process has ended (a zombie has neither).
std::optional<Memory> memoryOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  Memory memory;
  int found = 0;
  while (std::getline(status, line)) {
    auto field = [&](std::string_view name, std::uint64_t& to) {
      if (!line.starts_with(name)) return;
      // The figures are in kB, and strtoull skips the spaces after the colon. For example, "VmRSS:
      // 2048 kB" gives 2097152.
      to = std::strtoull(line.c_str() + name.size(), nullptr, 10) * 1024;
      ++found;
    };
    field("VmHWM:", memory.peak);
    field("VmRSS:", memory.resident);
  }
  // Both fields must be seen. An unopenable file reads no lines and also ends here.
  if (found != 2) return std::nullopt;
  return memory;
}

// MemAvailable of /proc/meminfo, or 0.
std::uint64_t availableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    // 13 is the length of "MemAvailable:".
    if (line.starts_with("MemAvailable:")) return std::strtoull(line.c_str() + 13, nullptr, 10) * 1024;
  }
  return 0;
}

// A loopback address of this program's own, 127.20.0.1 to 127.220.255.254.
std::string randomLoopbackAddress() {
  // Static and locked, so that threads calling at once share one generator.
  static std::mutex mutex;
  static std::mt19937 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  auto pick = [](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  return "127." + std::to_string(pick(20, 220)) + "." + std::to_string(pick(0, 255)) + "." +
         std::to_string(pick(1, 254));
}

// The port of "SCHEME://ADDRESS:PORT" in `line` (its first such URL), the address being `address`.
std::optional<int> portOf(std::string_view line, std::string_view scheme, const std::string& address) {
  const std::string prefix = std::string(scheme) + "://" + address + ":";
  const std::size_t from = line.find(prefix);
  if (from == std::string_view::npos) return std::nullopt;
  int port = 0;
  std::size_t at = from + prefix.size();
  // The loop stops as soon as port passes 65535, so int cannot overflow. For example, "70000"
  // stops at 70000 and is rejected below, as are no digits and 0.
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && port <= 65535; ++at)
    port = port * 10 + line[at] - '0';
  if (at == from + prefix.size() || port == 0 || port > 65535) return std::nullopt;
  return port;
}

namespace {

// The members of a counts line, by the names the gateway prints.
struct CountName {
  std::string_view name;
  std::uint64_t Counts::* member;
  // Whether a line without it is no counts line: every count but those added later.
  bool required = true;
};

// text() prints in this order.
constexpr CountName kCountNames[] = {
    {"answered", &Counts::answered},
    {"handling", &Counts::handling},
    {"replies", &Counts::replies},
    {"replies-waiting", &Counts::repliesWaiting},
    {"requests-waiting", &Counts::requestsWaiting},
    {"bytes-held", &Counts::bytesHeld},
    {"lines-queued", &Counts::linesQueued},
    {"connections-open", &Counts::connectionsOpen},
    {"connections-accepted", &Counts::connectionsAccepted},
    {"handled", &Counts::handled, false},
};

constexpr std::string_view kCountsPrefix = "talvex-gateway counts:";

}  // namespace

// Gives, for example, "answered=3 handling=0 ... handled=5", with the names always in kCountNames
// order.
std::string Counts::text() const {
  std::string out;
  for (const CountName& count : kCountNames) {
    if (!out.empty()) out += ' ';
    out.append(count.name).append("=").append(std::to_string(this->*count.member));
  }
  return out;
}

std::optional<Counts> countsOf(std::string_view line) {
  if (!line.starts_with(kCountsPrefix)) return std::nullopt;
  line.remove_prefix(kCountsPrefix.size());
  Counts counts;
  std::size_t required = 0;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    // A word runs to the next space or to the end of the line.
    const std::string_view word = line.substr(0, line.find(' '));
    line.remove_prefix(word.size());
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = word.substr(0, equals);
    const std::string_view digits = word.substr(equals + 1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole value must be digits that fit in 64 bits. "12x", an empty value or an overflow
    // each make the line no counts line.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // A name not in the table is checked for its value, then ignored.
    for (const CountName& count : kCountNames) {
      if (count.name == name) {
        counts.*count.member = value;
        if (count.required) ++required;
      }
    }
  }
  // The nine required names must have been matched. A line without handled still passes, and
  // handled stays 0.
  if (required != static_cast<std::size_t>(std::ranges::count_if(kCountNames, &CountName::required))) {
    return std::nullopt;
  }
  return counts;
}

}  // namespace gateway_load
