// What every test process shares: see test_main.cpp.
#ifndef TESTS_SUPPORT_TEST_ENVIRONMENT_H_
#define TESTS_SUPPORT_TEST_ENVIRONMENT_H_

#include <filesystem>

namespace talvex::testing {

// 16 characters: its UTF-16LE bytes are a 32-byte AES-256 key.
inline constexpr const char* kTestCipherKey = "TestCipherKey-16";

// The temporary app home of this test process (TALVEX_APP_HOME).
const std::filesystem::path& appHome();

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_TEST_ENVIRONMENT_H_
