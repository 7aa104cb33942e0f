// A framework bundle of a test's own: a copy of the source resources folder in a temporary folder,
// which the test may change, used as the framework bundle until the scope ends.
#ifndef TESTS_UIKIT_SCOPED_BUNDLE_H_
#define TESTS_UIKIT_SCOPED_BUNDLE_H_

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "support/test_environment.h"

namespace talvex::testing {

class ScopedBundle {
 public:
  ScopedBundle() {
    if (const char* old = std::getenv("TALVEX_BUNDLE_DIR")) old_ = old;
    static int counter = 0;
    path_ = appHome() / ("bundle-" + std::to_string(++counter));
    std::filesystem::copy(old_.value_or(""), path_, std::filesystem::copy_options::recursive);
    setenv("TALVEX_BUNDLE_DIR", path_.c_str(), 1);
    resetFrameworkBundleForTesting();
  }
  ~ScopedBundle() {
    if (old_) setenv("TALVEX_BUNDLE_DIR", old_->c_str(), 1);
    resetFrameworkBundleForTesting();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedBundle(const ScopedBundle&) = delete;
  ScopedBundle& operator=(const ScopedBundle&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::optional<std::string> old_;
  std::filesystem::path path_;
};

}  // namespace talvex::testing

#endif  // TESTS_UIKIT_SCOPED_BUNDLE_H_
