/*
 * Keeps the process-wide haptics log in one vector under one mutex; events() returns a copy, so a
 * caller reads a snapshot while appends go on.
 */
#include "platform/ui/feedback_generator.h"

#include <mutex>

namespace platform::ui {
namespace {

std::mutex logMutex;
std::vector<HapticEvent> logged;

}  // namespace

std::vector<HapticEvent> HapticsLog::events() {
  std::lock_guard lock(logMutex);
  return logged;
}

void HapticsLog::reset() {
  std::lock_guard lock(logMutex);
  logged.clear();
}

void HapticsLog::append(HapticEvent event) {
  std::lock_guard lock(logMutex);
  logged.push_back(event);
}

}  // namespace platform::ui
