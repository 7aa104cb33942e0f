// The peak growth of this process's resident memory while a piece of code runs, for tests that
// bound what hostile input may cost. Resident memory is what the kernel counts, so the figure holds
// under AddressSanitizer too (its shadow adds an eighth of what is touched, far below the bounds
// tested). ThreadSanitizer's shadow takes several times every byte touched, so a bound there would
// measure the sanitizer: under it no figure is given, and tests check only what they assert besides.
#ifndef TESTS_SUPPORT_MEMORY_GROWTH_H_
#define TESTS_SUPPORT_MEMORY_GROWTH_H_

#include <cstddef>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace talvex::testing {

namespace internal {

// A "Vm…:  <n> kB" line of /proc/self/status, in bytes.
inline std::optional<std::size_t> statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  return std::nullopt;
}

}  // namespace internal

// How far above the resident memory before `run` the peak went while it ran; nullopt under
// ThreadSanitizer or when the kernel does not let the peak be reset.
inline std::optional<std::size_t> peakMemoryGrowth(const std::function<void()>& run) {
#if defined(__SANITIZE_THREAD__)
  run();
  return std::nullopt;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
  run();
  return std::nullopt;
#endif
#endif
  // Writing 5 resets the peak resident size (VmHWM) to the current one.
  std::ofstream reset("/proc/self/clear_refs");
  reset << "5";
  reset.close();
  const std::optional<std::size_t> before = internal::statusBytes("VmRSS");
  const std::optional<std::size_t> peakAtStart = internal::statusBytes("VmHWM");
  run();
  const std::optional<std::size_t> peak = internal::statusBytes("VmHWM");
  if (!reset || !before || !peakAtStart || !peak || *peakAtStart > *before + (8u << 20)) return std::nullopt;
  return *peak > *before ? *peak - *before : 0;
}

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_MEMORY_GROWTH_H_
