/*
 * Drives the face pre-scan screen. viewDidLoad wires the start button, and startScan makes this
 * screen the shared scanner's delegate and presents its capture screen. The scanner's success
 * callback sends a SendImage to the view model, and an accepted upload comes back through bind to
 * push the match result. Errors go through showScanError, which waits for the capture screen to
 * close and then shows either the rescan/exit overlay for a ScanError or the base popup. capture_
 * holds the open and reported state of the current capture and is shared by presenting, reporting
 * and close-waiting.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_smile_liveness_scanner.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Each screen's view model gets new error and loading subjects of its own.
std::shared_ptr<FaceRecognitionPrescanViewModel> makeViewModel() {
  auto& container = DIContainer::shared();
  auto submitFace = container.resolve<SubmitFaceImageUseCase>("SubmitFaceImageUseCase");
  auto submitVideo = container.resolve<SubmitLivenessVideoUseCase>("SubmitLivenessVideoUseCase");
  auto customerSharedData = container.resolve<CustomerSharedData>("CustomerSharedData");
  return std::make_shared<FaceRecognitionPrescanViewModel>(TalvexErrorSubject(), LoadingSubject(),
                                                           std::move(submitFace), std::move(submitVideo),
                                                           std::move(customerSharedData));
}

// A missing outlet stops at once with a fatal error that names it.
template <class T>
std::shared_ptr<T> require(const std::weak_ptr<T>& outlet, const char* name) {
  auto view = outlet.lock();
  if (!view) fatalError(std::string("FaceRecognitionPrescanViewController: ") + name + " is not connected");
  return view;
}

}  // namespace

FaceRecognitionPrescanViewController::FaceRecognitionPrescanViewController()
    : BaseViewController(std::string("FaceRecognitionPrescanViewController"), frameworkBundle()),
      screenViewModel_(makeViewModel()) {}

void FaceRecognitionPrescanViewController::viewDidLoad() {
  // Set before the base load, so the base screen loads with this view model.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto start = require(startButton, "startButton");
  start->setTitle(localized("start"), ui::UIControlState::normal);
  start->addTarget(sharedAs<FaceRecognitionPrescanViewController>(),
                   &FaceRecognitionPrescanViewController::startButtonAction, ui::UIControlEvents::touchUpInside);
  setupUI();
}

void FaceRecognitionPrescanViewController::setupUI() {
  auto label = require(textLbl, "textLbl");
  label->font = internal::regularFontOrSystem(17, 17);
  label->text = localized("facePreCapContent");
}

void FaceRecognitionPrescanViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const auto& self, const FaceRecognitionPrescanOutput& output) {
        // Only an accepted upload produces output. Matched or not, it goes to the result screen,
        // which decides what to show.
        if (const auto* uploaded = std::get_if<FaceRecognitionPrescanViewModel::ImageUploadedSuccessfully>(&output)) {
          self->showFaceResult(uploaded->model);
        }
      },
      WhenScreenGone::drop);
}

// Overrides the base binding so errors go through showScanError instead of straight to a popup;
// with no error subject, nothing is bound.
void FaceRecognitionPrescanViewController::bindError() {
  if (auto errors = screenViewModel_->error()) {
    bindOutputs(
        *this, errors->eraseToAnyPublisher(), [](const auto& self, const auto& error) { self->showScanError(error); },
        WhenScreenGone::drop);
  }
}

void FaceRecognitionPrescanViewController::startScan() {
  platform::dispatch::assertOnMainQueue();
  // A tap while a capture screen is open or an upload is running is ignored, so one capture cannot
  // start over another.
  if (capture_.isOpen() || screenViewModel_->isRequestInFlight()) return;
  auto& scanner = TalvexLiteSmileLivenessScanner::shared();
  // The scanner is shared, so this screen takes over as its delegate each time it starts a
  // capture.
  scanner.setDelegate(sharedAs<FaceRecognitionPrescanViewController>());
  // If startScan returns null, scanVc keeps the previous screen, or the first plain one, and that
  // screen is presented.
  if (auto capture = scanner.startScan()) scanVc = std::move(capture);
  scanVc->modalPresentationStyle = ui::UIModalPresentationStyle::popover;
  presentCapture(*this, capture_, scanVc);
}

void FaceRecognitionPrescanViewController::startButtonAction() { startScan(); }

// Dismisses whichever screen scanVc holds at the time.
void FaceRecognitionPrescanViewController::buttonClicked() { scanVc->dismiss(true); }

void FaceRecognitionPrescanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  // The overlay, or a popup, goes up once the capture screen has closed.
  afterCaptureClose(*this, capture_, [error](FaceRecognitionPrescanViewController& self) {
    // Errors are told apart by dynamic type; any other TalvexError, such as the upload's
    // ServerError, takes the popup.
    if (std::dynamic_pointer_cast<const ScanError>(error)) {
      self.showFaceScanOverlay(error);
    } else {
      self.showError(error);
    }
  });
}

void FaceRecognitionPrescanViewController::showFaceScanOverlay(const std::shared_ptr<const TalvexError>& error) {
  const auto& overlay = scanErrorView();
  // The ScanError's message is looked up as a localization key, unlike the result screen, which
  // shows the gateway's text as it came.
  overlay->text = localized(error->message());
  // The overlay's closures hold the screen weakly, so the overlay does not keep it alive; after
  // the screen is released, taps do nothing.
  std::weak_ptr<FaceRecognitionPrescanViewController> weak = sharedAs<FaceRecognitionPrescanViewController>();
  overlay->onRescan = [weak] {
    // Rescan goes through startScan, so its guards against an open capture or a running upload
    // still apply.
    if (auto self = weak.lock()) self->startScan();
  };
  overlay->onExit = [weak, error] {
    // The overlay's text is the reported message.
    auto self = weak.lock();
    if (!self) return;
    // The host receives the original error object.
    finishWithFailure(*error, self);
  };
  overlay->errorType = ScanErrorType::faceRecognition;
  overlay->hasRescan = true;
  // Only rescan and exit are offered; any earlier second button title is cleared.
  overlay->secondButtonTitle.reset();
  overlay->configure();
  view()->addSubview(overlay);
}

void FaceRecognitionPrescanViewController::showFaceResult(const UploadFaceImageResponseModel& model) {
  platform::dispatch::assertOnMainQueue();
  // The result screen comes from the storyboard so its outlets get connected; a scene of any other
  // class is fatal.
  auto result = std::dynamic_pointer_cast<FaceAnimationViewController>(
      faceRecognitionStoryboard()->instantiateViewController("FaceAnimationViewController"));
  if (!result) fatalError("The scene \"FaceAnimationViewController\" is not a FaceAnimationViewController");
  // Set before the push, because the result screen needs a reply before its view loads.
  result->model = model;
  // The capture screen closes itself after its report; the push waits for that.
  afterCaptureClose(*this, capture_, [result](FaceRecognitionPrescanViewController& self) {
    // With no navigation controller, nothing is pushed.
    if (auto navigation = self.navigationController()) navigation->pushViewController(result, true);
  });
}

void FaceRecognitionPrescanViewController::faceScanSucceeded(const std::string& imagePath, const std::string& videoPath,
                                                             std::optional<double> smileLivenessScore,
                                                             std::optional<double> natureLivenessScore) {
  // The capture is marked as reported before the upload input goes out, so capture_ knows this
  // capture ended with a result.
  capture_.markReported();
  // The scores pass through unchanged; for example, a smile score of 0.9 and the scanner's natural
  // score of 0.0 both reach the view model as given.
  input_.send(FaceRecognitionPrescanViewModel::SendImage{.imagePath = imagePath,
                                                         .videoPath = videoPath,
                                                         .smileLivenessScore = smileLivenessScore,
                                                         .natureLivenessScore = natureLivenessScore});
}

void FaceRecognitionPrescanViewController::faceScanFailed(const std::string& error) {
  // Failure handling is done by the shared answerScanFailure helper, which is given capture_ so
  // the capture's state is kept in one place.
  answerScanFailure(*this, capture_, error);
}

}  // namespace talvex
