#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/uikit/base/popup_type.h"
#include "TalvexFramework/uikit/cells/data_item_type.h"
#include "platform/graphics/image.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using platform::graphics::UIImage;

// Every image that the screens and the step cards load by name is in the bundle and decodes.
TEST(BundleImagesTest, ScreenImagesExist) {
  auto bundle = frameworkBundle();
  ASSERT_NE(bundle, nullptr);
  for (const char* name :
       {"successIcon", "errorIcon", "alertIcon", "nid_front", "nid_back", "animationIcon", "errorSign"}) {
    EXPECT_NE(UIImage::named(name, bundle.get()), nullptr) << name;
  }
  for (const char* base :
       {"backgroundImage", "nationalIdScanErrorImage", "passportScanErrorImage", "personalIdStepImage",
        "faceRecongnitionStepImage", "phoneOtpStepImage", "emailOtpStepImage", "locationStepImage", "passwordStepImage",
        "securityQuestionsStepImage", "termsAndConditionsImage", "passportStepImage", "idOrPassportStepImage",
        "faceRecognitionCaptureError"}) {
    for (const char* layer : {"1", "2", "3"}) {
      auto image = UIImage::named(std::string(base) + layer, bundle.get());
      ASSERT_NE(image, nullptr) << base << layer;
      EXPECT_EQ(image->size().width, 24);
    }
  }
  EXPECT_EQ(UIImage::named("noSuchImage", bundle.get()), nullptr);
}

// The images named by kind: the data rows' icons, the update items' icons and the popups' icons.
TEST(BundleImagesTest, EveryKindsImageExists) {
  auto bundle = frameworkBundle();
  ASSERT_NE(bundle, nullptr);
  for (int raw = 0; raw <= static_cast<int>(DataItemType::visualZone); ++raw) {
    const auto name = iconName(static_cast<DataItemType>(raw));
    EXPECT_NE(UIImage::named(name, bundle.get()), nullptr) << "data row " << raw << ": " << name;
  }
  for (std::int64_t raw = 1; raw <= 8; ++raw) {
    const char* name = updateTypeIconName(static_cast<TalvexUpdateTypes>(raw));
    EXPECT_NE(UIImage::named(name, bundle.get()), nullptr) << "update item " << raw << ": " << name;
  }
  for (auto type : {PopupType::success, PopupType::error, PopupType::warning}) {
    EXPECT_NE(UIImage::named(popupIconName(type), bundle.get()), nullptr) << popupIconName(type);
  }
}

// The names a look-up spells out in the framework's sources: every whole text in the arguments of
// UIImage::named and templateImage (not the pieces of a name put together with "+"), and the image
// argument of the forget screens' picture helper. Names with a dot ("chevron.down") are the
// platform's system images, not the bundle's.
std::set<std::string> namesInSources(const fs::path& root) {
  static const std::regex literal(R"re((\+\s*)?"([^"\\]+)"(\s*\+)?)re");
  static const std::regex picture(R"re(picture\("[^"]*",\s*"([^"]+)")re");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (const std::string call : {"UIImage::named(", "templateImage("}) {
      for (auto at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        // The arguments, up to the parenthesis that closes the call.
        std::size_t close = at + call.size();
        for (int depth = 1; close < source.size() && depth > 0; ++close) {
          if (source[close] == '(') ++depth;
          if (source[close] == ')') --depth;
        }
        const std::string arguments = source.substr(at + call.size(), close - at - call.size());
        for (std::sregex_iterator it(arguments.begin(), arguments.end(), literal), end; it != end; ++it) {
          const std::string name = (*it)[2].str();
          if (!(*it)[1].matched && !(*it)[3].matched && name.find('.') == std::string::npos) names.insert(name);
        }
      }
    }
    if (source.find("picture(\"") == std::string::npos) continue;
    for (std::sregex_iterator it(source.begin(), source.end(), picture), end; it != end; ++it) {
      names.insert((*it)[1].str());
    }
  }
  return names;
}

TEST(BundleImagesTest, EveryImageTheSourcesNameExists) {
  auto bundle = frameworkBundle();
  ASSERT_NE(bundle, nullptr);
  const char* bundleDir = std::getenv("TALVEX_BUNDLE_DIR");
  ASSERT_NE(bundleDir, nullptr);
  const auto names = namesInSources(fs::path(bundleDir) / "..");
  // The scan finds the look-ups of the review, password and contact screens.
  for (const char* known : {"mrzIcon", "eyeIcon", "hideEyeIcon", "mailIcon", "forgetImage"}) {
    EXPECT_TRUE(names.contains(known)) << known;
  }
  for (const auto& name : names) EXPECT_NE(UIImage::named(name, bundle.get()), nullptr) << name;
}

}  // namespace
}  // namespace talvex
