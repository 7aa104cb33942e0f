// The one text lookup of the framework: screen texts, popup messages, validator
// keys, error keys and server messages all pass through it.
#ifndef TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZED_H_
#define TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZED_H_

#include <string>
#include <string_view>

#include "TalvexFramework/core/localization/talvex_localizations.h"

namespace talvex {

// The text of `key` in the session language's table, or `key` itself when the table
// holds no such key (a server message that is no key is shown as it came). Before the
// entry has selected a language, every key gives itself. Safe from any thread.
//
//   label->setText(localized("done"));          // "Done" or "تـم"
//   popup->setMessage(localized(error.message)); // a key or a server text
std::string localized(std::string_view key);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZED_H_
