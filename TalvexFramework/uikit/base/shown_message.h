// How much of a message the popup and the scan-error overlay show.
// Thread contract: any thread (pure).
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_SHOWN_MESSAGE_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_SHOWN_MESSAGE_H_

#include <cstddef>
#include <string>

namespace talvex {

// The most characters (grapheme clusters) of a message that a popup card or a scan-error overlay
// shows. A longer text, such as a gateway's message of many kilobytes, is cut there and ends with
// "…"; text keys and the framework's own texts are far shorter.
inline constexpr std::size_t kMaximumShownMessageLength = 500;

// `text` as a card shows it: whole, or its first kMaximumShownMessageLength characters and "…".
std::string shownMessage(std::string text);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_SHOWN_MESSAGE_H_
