#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "platform/graphics/image.h"

namespace talvex {
namespace {

using platform::graphics::UIImage;

// Every image that the screens and the step cards load by name is in the bundle and decodes.
TEST(BundleImagesTest, ScreenImagesExist) {
  auto bundle = frameworkBundle();
  ASSERT_NE(bundle, nullptr);
  for (const char* name : {"successIcon", "errorIcon", "alertIcon", "nid_front", "nid_back"}) {
    EXPECT_NE(UIImage::named(name, bundle.get()), nullptr) << name;
  }
  for (const char* base :
       {"backgroundImage", "nationalIdScanErrorImage", "passportScanErrorImage", "personalIdStepImage",
        "faceRecongnitionStepImage", "phoneOtpStepImage", "emailOtpStepImage", "locationStepImage", "passwordStepImage",
        "securityQuestionsStepImage", "termsAndConditionsImage", "passportStepImage", "idOrPassportStepImage"}) {
    for (const char* layer : {"1", "2", "3"}) {
      auto image = UIImage::named(std::string(base) + layer, bundle.get());
      ASSERT_NE(image, nullptr) << base << layer;
      EXPECT_EQ(image->size().width, 24);
    }
  }
  EXPECT_EQ(UIImage::named("noSuchImage", bundle.get()), nullptr);
}

}  // namespace
}  // namespace talvex
