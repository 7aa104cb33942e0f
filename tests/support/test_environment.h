// What every test process shares: see test_main.cpp.
#ifndef TESTS_SUPPORT_TEST_ENVIRONMENT_H_
#define TESTS_SUPPORT_TEST_ENVIRONMENT_H_

#include <filesystem>

namespace talvex::testing {

// 16 characters: its UTF-16LE bytes are a 32-byte AES-256 key.
inline constexpr const char* kTestCipherKey = "TestCipherKey-16";

// The temporary app home of this test process (TALVEX_APP_HOME).
const std::filesystem::path& appHome();

// The entry registers the framework bundle's fonts for the process at every call and prints a line
// for each font that is registered already, as on the phone. A test process runs many sessions
// where an app runs one: the walks call this before each entry, and every test ends with it, so that
// each session meets the fonts as the first of a process does and the logs hold only what matters.
// The fonts' names stay known to UIFont::named().
void unregisterBundleFonts();

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_TEST_ENVIRONMENT_H_
