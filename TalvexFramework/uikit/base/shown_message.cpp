/*
 * Cuts a long message at a grapheme boundary and adds an ellipsis, so the cut never splits a
 * character.
 */
#include "TalvexFramework/uikit/base/shown_message.h"

#include <string_view>

#include "platform/foundation/unicode.h"

namespace talvex {

std::string shownMessage(std::string text) {
  const std::string_view kept = platform::foundation::graphemePrefix(text, kMaximumShownMessageLength);
  if (kept.size() == text.size()) return text;
  std::string cut(kept);
  cut += "…";
  return cut;
}

}  // namespace talvex
