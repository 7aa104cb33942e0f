// The host's camera permission flag.
#include <gtest/gtest.h>

#include "examples/host/host_options.h"

namespace talvex::host {
namespace {

using platform::device::AVAuthorizationStatus;

// Without --camera the option stays empty. The words granted, denied and undetermined map to
// authorized, denied and notDetermined; any other word is refused with an error quoting it, and
// the usage text lists the three words.
TEST(HostCameraFlagTest, SetsThePermissionOrNamesTheWrongValue) {
  EXPECT_FALSE(parseHostFlags({})->camera) << "unset, the environment decides";
  EXPECT_EQ(parseHostFlags({"--camera", "granted"})->camera, AVAuthorizationStatus::authorized);
  EXPECT_EQ(parseHostFlags({"--camera", "denied"})->camera, AVAuthorizationStatus::denied);
  EXPECT_EQ(parseHostFlags({"--camera", "undetermined"})->camera, AVAuthorizationStatus::notDetermined);
  auto wrong = parseHostFlags({"--camera", "yes"});
  ASSERT_FALSE(wrong);
  EXPECT_NE(wrong.error().find("\"yes\""), std::string::npos) << wrong.error();
  EXPECT_NE(hostUsage().find("--camera granted|denied|undetermined"), std::string::npos);
}

}  // namespace
}  // namespace talvex::host
