// A whole onboarding session against an in-process gateway, as the host starts it: the entry call
// with a record of the test's environment, presented from a host screen, then the screens driven
// through their controls. The gateway's step list is the test's own.
#ifndef TESTS_DOCUMENTS_FACE_FACE_SESSION_SUPPORT_H_
#define TESTS_DOCUMENTS_FACE_FACE_SESSION_SUPPORT_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/config/talvex_enviroment.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/talvex.h"
#include "TalvexLite/capture_source.h"
#include "TalvexLite/capture_view_controller.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "platform/graphics/image.h"
#include "platform/ui/navigation_controller.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

// The camera of the tests: each picture is taken from the front of its queue (the last one
// repeating); a failure is its text key.
class ScriptedCamera : public talvexlite::CaptureSource {
 public:
  using Face = talvexlite::Shot<talvexlite::FacePictures>;
  using Picture = talvexlite::Shot<talvexlite::ImagePtr>;

  static talvexlite::ImagePtr solid(int size, std::uint8_t value = 200) {
    return platform::graphics::UIImage::make(size, size,
                                             std::vector<std::uint8_t>(std::size_t(size) * size * 4, value));
  }
  static talvexlite::FacePictures face(double score = 0.91) {
    return {solid(6), solid(7, 90), "file:///tmp/livenses.mp4", score};
  }

  void setFaces(std::vector<Face> faces) {
    std::lock_guard lock(mutex_);
    faces_ = std::move(faces);
  }
  void setPassports(std::vector<Picture> passports) {
    std::lock_guard lock(mutex_);
    passports_ = std::move(passports);
  }

  Picture takeCardPicture(talvexlite::CardSide) override { return solid(5); }
  Picture takePassportPicture() override { return next(passports_, Picture(solid(9))); }
  Face takeFacePictures() override { return next(faces_, Face(face())); }

 private:
  template <class T>
  T next(std::vector<T>& queue, T fallback) {
    std::lock_guard lock(mutex_);
    if (queue.empty()) return fallback;
    T taken = queue.front();
    if (queue.size() > 1) queue.erase(queue.begin());
    return taken;
  }
  std::mutex mutex_;
  std::vector<Face> faces_;
  std::vector<Picture> passports_;
};

class FaceSessionTest : public BaseScreenTest {
 protected:
  FaceSessionTest() {
    gateway_ = startLocalGateway();
    presenter_ = screen("host");
    show(presenter_);
    talvexlite::setCaptureSource(camera_);
  }
  ~FaceSessionTest() override {
    talvexlite::setCaptureSource(nullptr);
    closeFramework();
    pump();
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    stopLocalGateway(gateway_);
  }

  // Scenario routes: `steps` as the step list and `current` (one step record) as the step the
  // gateway names first; once asked again, it says the registration is complete. `moreRoutes` are
  // further entries of "routes".
  void useRoutes(std::string_view steps, std::string_view current, std::string_view moreRoutes = "") {
    std::string text = R"({"routes": {"/Configuration/GetStepsConfiguration": {"body": )" + std::string(steps) +
                       R"(}, "/onboarding/Request/GetCurrentStep": {"replies": [{"body": {"currentStepSettings": )" +
                       std::string(current) + R"(, "nextStepSettings": null, "status": 1}}, {"body": )" +
                       R"({"currentStepSettings": null, "nextStepSettings": null, "status": 3}}]})";
    if (!moreRoutes.empty()) text += ", " + std::string(moreRoutes);
    text += "}}";
    testing::useScenario(*gateway_, text);
  }

  // The "routes" of the scenario file `name` of gateway/scenarios/documents_face, as the inside of
  // a "routes" object (to pass as `moreRoutes`).
  static std::string scenarioRoutes(std::string_view name) {
    const char* bundle = std::getenv("TALVEX_BUNDLE_DIR");
    const auto file =
        std::filesystem::path(bundle ? bundle : ".") / ".." / ".." / "gateway" / "scenarios" / "documents_face" / name;
    std::ifstream in(file);
    EXPECT_TRUE(in) << "no scenario file " << file;
    const auto document = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(document.is_object() && document.contains("routes")) << file;
    if (!document.is_object() || !document.contains("routes")) return {};
    std::string routes = document["routes"].dump();
    return routes.substr(1, routes.size() - 2);
  }

  // The entry call (onboarding, no tutorial, the host's listener), presented from the host screen.
  void start(std::optional<TalvexEnviroment> environment = std::nullopt) {
    auto model = TalvexInitModel({.tenantId = "tenant",
                                  .tenantSecret = "secret",
                                  .talvexEnviroment = environment,
                                  .localizationCode = LocalizationEnum::en,
                                  .talvexCallBack = host_,
                                  .talvexMode = TalvexMode::onboarding,
                                  .skipTutorial = true,
                                  .isEgyptionNationalId = true});
    unregisterBundleFonts();  // see test_environment.h
    navigation_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(
        Talvex::initViewController(std::move(model), presenter_));
    ASSERT_TRUE(navigation_);
    presenter_->present(navigation_, false);
    pump();
  }

  // Pumps until `condition` holds, letting animations finish on the manual clock.
  bool waitFor(const std::function<bool()>& condition, bool advanceClock = true) {
    return platform::dispatch::RunLoop::main().runUntil(
        [&] {
          if (advanceClock) clock_->advance(platform::dispatch::timeInterval(1));
          return condition();
        },
        std::chrono::seconds(20));
  }

  // The framework's top screen as a T, once it is one (null after the time-out).
  template <class T>
  std::shared_ptr<T> waitForScreen() {
    std::shared_ptr<T> found;
    waitFor([&] {
      found = navigation_ ? std::dynamic_pointer_cast<T>(navigation_->topViewController()) : nullptr;
      return found != nullptr && found->isViewLoaded();
    });
    // Lets the push finish, so that the screen's controls can be hit.
    if (found) advance(1);
    if (!found) {
      auto top = navigation_ ? navigation_->topViewController() : nullptr;
      const auto* shown = top.get();
      ADD_FAILURE() << "top screen: " << (shown ? typeid(*shown).name() : "none")
                    << (popup() ? ", popup: " + popup()->bodyText : std::string());
    }
    return found;
  }

  // The requests the gateway saw on `route`.
  std::vector<gateway::RecordedRequest> sent(std::string_view route) const {
    std::vector<gateway::RecordedRequest> seen;
    for (const auto& request : gateway_->requests()) {
      if (request.route == route) seen.push_back(request);
    }
    return seen;
  }

  // Taps the shutter of the capture screen that is open, as the applicant does.
  bool shoot() {
    std::shared_ptr<talvexlite::CaptureViewController> capture;
    const bool open = waitFor([&] {
      capture = std::dynamic_pointer_cast<talvexlite::CaptureViewController>(
          navigation_ ? navigation_->presentedViewController() : nullptr);
      return capture != nullptr;
    });
    EXPECT_TRUE(open) << "no capture screen is open";
    if (!open) return false;
    advance(1);
    return capture->captureButton()->tap();
  }
  // Taps `button` once it can be hit: nothing over the framework's screens and no transition running.
  bool tapWhenReady(const std::shared_ptr<platform::ui::UIButton>& button) {
    EXPECT_TRUE(waitFor([&] {
      return navigation_ && navigation_->presentedViewController() == nullptr && !navigation_->transitionCoordinator();
    })) << "a popup or a transition stays over the screen";
    advance(1);
    return button && button->tap();
  }

  bool frameworkClosed() const { return presenter_->presentedViewController() == nullptr; }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<platform::ui::UINavigationController> navigation_;
  std::shared_ptr<ScriptedCamera> camera_ = std::make_shared<ScriptedCamera>();
};

// The smile-liveness step, and a step list of it alone.
inline constexpr std::string_view kFaceStep =
    R"({"registrationStepId": 2, "registrationStepName": "SmileLiveness", "organizationRegStepSettings": []})";
inline const std::string kFaceStepOnly = "[" + std::string(kFaceStep) + "]";

}  // namespace talvex::testing

#endif  // TESTS_DOCUMENTS_FACE_FACE_SESSION_SUPPORT_H_
