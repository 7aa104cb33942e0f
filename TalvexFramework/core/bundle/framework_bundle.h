// The framework's own bundle: where every resource of the framework is looked up.
//
// It is TALVEX_BUNDLE_DIR when that is set, else <prefix>/share/TalvexFramework/TalvexFramework.bundle,
// where <prefix> is the folder above the one holding the binary that contains the framework (the
// installed layout), that binary's own file whatever name the program was started by; that folder
// counts only when its Info.json names kFrameworkBundleIdentifier.
// There is no other place to fall back on: a missing or broken bundle is no bundle, and the
// entry stops with a message that names the folder.
// Thread contract: safe from any thread; the first call computes the value under a lock.
#ifndef TALVEXFRAMEWORK_CORE_BUNDLE_FRAMEWORK_BUNDLE_H_
#define TALVEXFRAMEWORK_CORE_BUNDLE_FRAMEWORK_BUNDLE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/bundle.h"

namespace talvex {

inline constexpr const char* kFrameworkBundleIdentifier = "com.talvex.TalvexFramework";

// The bundle, found at the first call and kept for the rest of the process; null when no
// folder holds it (then every resource lookup finds nothing).
std::shared_ptr<const platform::foundation::Bundle> frameworkBundle();

// The folder the bundle is looked for in (for messages).
std::string frameworkBundleLocation();

// Forgets the kept bundle so that the next call searches again. For tests.
void resetFrameworkBundleForTesting();

// A deployment setting: the environment variable `environmentVariable` when set and not
// empty, else the text under `infoKey` in the framework bundle's Info.json, else nullopt.
std::optional<std::string> frameworkSetting(const char* environmentVariable, std::string_view infoKey);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_BUNDLE_FRAMEWORK_BUNDLE_H_
