/*
 * Tests the camera permission model. The starting status comes from an environment variable, read
 * through parseSetting, and an unset or unparsable value counts as authorized. requestAccess shows
 * a prompt only while the status is notDetermined, keeps the answer as the new status, and
 * delivers the result later on the main queue. The fixture resets the class's shared state both
 * before and after each test and clears the variable, so no status carries over from one test to
 * the next.
 */
#include "platform/device/capture_device.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/dispatch_test_support.h"

namespace platform::device {
namespace {

using Status = AVAuthorizationStatus;

class CaptureDeviceTest : public platform::testing::ManualClockTest {
 protected:
  CaptureDeviceTest() { AVCaptureDevice::resetForTesting(); }
  ~CaptureDeviceTest() override {
    ::unsetenv(AVCaptureDevice::kVariable);
    // The variable is cleared before the reset because the status read after a reset reflects the
    // variable, as the first test shows.
    AVCaptureDevice::resetForTesting();
  }

  // The answers of one request, delivered on the main queue.
  std::vector<bool> request() {
    // answers is captured by reference. The check confirms the callback did not run inside
    // requestAccess, and pump then runs the main queue so the answer arrives.
    std::vector<bool> answers;
    AVCaptureDevice::requestAccess(AVMediaType::video, [&answers](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty()) << "the answer comes later, not inside the call";
    pump();
    return answers;
  }
};

TEST_F(CaptureDeviceTest, TheHostsSettingDecidesTheStatusAndAnUnsetOneAllowsTheCamera) {
  // With the variable unset, the camera starts out authorized.
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), Status::authorized);

  struct Case {
    const char* text;
    std::optional<Status> status;
  };
  for (const Case& c :
       {Case{"granted", Status::authorized}, Case{"denied", Status::denied},
        Case{"undetermined", Status::notDetermined}, Case{"maybe", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(AVCaptureDevice::parseSetting(c.text), c.status) << c.text;
  }
  ::setenv(AVCaptureDevice::kVariable, "undetermined", 1);
  // Each setenv is followed by resetForTesting so the new value is taken up before the status is
  // checked.
  AVCaptureDevice::resetForTesting();
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), Status::notDetermined);
  ::setenv(AVCaptureDevice::kVariable, "sometimes", 1);
  AVCaptureDevice::resetForTesting();
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), Status::authorized)
      << "a setting that does not parse is left aside";
}

TEST_F(CaptureDeviceTest, ARequestAsksOnlyWhileUndeterminedAndTheAnswerIsKept) {
  AVCaptureDevice::setAuthorizationStatus(Status::notDetermined);
  // While undetermined, one prompt is shown, its default answer here is true, and that answer
  // becomes the status. The second request answers from the kept status without a new prompt.
  EXPECT_EQ(request(), std::vector<bool>{true});
  EXPECT_EQ(AVCaptureDevice::accessPrompts(), 1);
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), Status::authorized);
  EXPECT_EQ(request(), std::vector<bool>{true});
  EXPECT_EQ(AVCaptureDevice::accessPrompts(), 1) << "an answered prompt is not shown again";

  AVCaptureDevice::setAuthorizationStatus(Status::notDetermined);
  // With the prompt's answer set to false, the denial becomes the kept status.
  AVCaptureDevice::setAnswerToRequest(false);
  EXPECT_EQ(request(), std::vector<bool>{false});
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), Status::denied);

  // Denied and restricted both answer false without a prompt, even though the prompt would say
  // yes, and the status does not change. So only the two undetermined requests counted as prompts,
  // which gives 2.
  for (Status status : {Status::denied, Status::restricted}) {
    AVCaptureDevice::setAuthorizationStatus(status);
    AVCaptureDevice::setAnswerToRequest(true);
    EXPECT_EQ(request(), std::vector<bool>{false});
    EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), status);
  }
  EXPECT_EQ(AVCaptureDevice::accessPrompts(), 2);
}

}  // namespace
}  // namespace platform::device
