// Stand-in for the haptic feedback generators: each feedback is recorded in a log that tests and
// the example host read; nothing vibrates.
// Thread contract: the generators run on the main queue; the log is safe from any thread.
#ifndef PLATFORM_UI_FEEDBACK_GENERATOR_H_
#define PLATFORM_UI_FEEDBACK_GENERATOR_H_

#include <string>
#include <vector>

namespace platform::ui {

enum class UIImpactFeedbackStyle { light, medium, heavy, soft, rigid };
enum class UINotificationFeedbackType { success, warning, error };

struct HapticEvent {
  enum class Kind { impact, notification };
  Kind kind;
  UIImpactFeedbackStyle impactStyle = UIImpactFeedbackStyle::medium;
  UINotificationFeedbackType notificationType = UINotificationFeedbackType::success;
  friend bool operator==(const HapticEvent&, const HapticEvent&) = default;
};

struct HapticsLog {
  static std::vector<HapticEvent> events();
  static void reset();
  static void append(HapticEvent event);
};

class UIImpactFeedbackGenerator {
 public:
  explicit UIImpactFeedbackGenerator(UIImpactFeedbackStyle style = UIImpactFeedbackStyle::medium) : style_(style) {}
  void prepare() {}
  void impactOccurred() { HapticsLog::append({HapticEvent::Kind::impact, style_}); }

 private:
  UIImpactFeedbackStyle style_;
};

class UINotificationFeedbackGenerator {
 public:
  void prepare() {}
  void notificationOccurred(UINotificationFeedbackType type) {
    HapticsLog::append({HapticEvent::Kind::notification, UIImpactFeedbackStyle::medium, type});
  }
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_FEEDBACK_GENERATOR_H_
