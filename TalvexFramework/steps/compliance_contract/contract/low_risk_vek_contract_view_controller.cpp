/*
 * Runs the contract-reading screen. The view model fetches the contract's sections and sends back
 * file paths, each shown in the web view. The applicant approves one section at a time until
 * AllSectionsAgreed turns the approve button into sign, which pushes the OTP screen. fileShown_
 * gates approve, sign and download: it drops for every new file and action and rises only when the
 * web view finishes loading. Shown files are deleted as the applicant moves on, and
 * ContractDownloads removes the others when the navigation closes.
 */
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/config/talvex_contract_signature.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/retry_or_exit_popup.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/image.h"
#include "platform/ui/document_picker_view_controller.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
namespace vek = vek_contract;
using platform::dispatch::DispatchQueue;

namespace {

// Read once, when the screen is built. A missing template id becomes 0. Sign mode and approach
// stay unset when absent; otherwise each holds its raw value as decimal text.
ContractRequestValues recordValues() {
  const auto model = Globales::shared().requireInitModel();
  ContractRequestValues values;
  values.contractTemplateId = model.contractTemplateId().value_or(0);
  if (auto mode = model.contractSignatureMode()) values.signMode = std::to_string(rawValue(*mode));
  if (auto approach = model.signContarctApproach()) values.signApproach = std::to_string(rawValue(*approach));
  return values;
}

}  // namespace

LowRiskVekContractViewController::LowRiskVekContractViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      model_(std::make_shared<LowRiskVekContractViewModel>(
          DIContainer::shared().resolve<GetVekSignContarctSectionStepsUseCase>("GetVekSignContarctSectionStepsUseCase"),
          DIContainer::shared().resolve<GetVekCurrentContarctSectionFileUseCase>(
              "GetVekCurrentContarctSectionFileUseCase"),
          DIContainer::shared().resolve<GetVekWholeContarctFileUseCase>("GetVekWholeContarctFileUseCase"),
          recordValues())),
      downloads_(DIContainer::shared().resolve<ContractDownloads>("ContractDownloads")) {}

void LowRiskVekContractViewController::viewDidLoad() {
  viewModel = model_;
  BaseViewController::viewDidLoad();
  setupUI();
  // Sent after setupUI, so the buttons start disabled before any file arrives.
  input_.send(vek::FetchVekSignContarctSections{});
  // Makes this screen receive webViewDidFinish and webViewDidFail, which drive fileShown_.
  if (auto view = webView.lock()) view->navigationDelegate = sharedAs<LowRiskVekContractViewController>();
}

void LowRiskVekContractViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // viewDidAppear runs on each appearance, for example on returning from the OTP screen. The flag
  // ensures only one closing observer is added.
  if (observesDismissal_) return;
  auto navigation = navigationController();
  // The flag stays unset here, so a later appearance inside a navigation controller still adds the
  // observer.
  if (!navigation) return;
  observesDismissal_ = true;
  // The contract files hold the applicant's contract: none outlives the framework, however it is
  // closed.
  navigation->addClosingObserver([downloads = downloads_] { downloads->removeAll(); });
}

void LowRiskVekContractViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  auto self = sharedAs<LowRiskVekContractViewController>();
  if (auto button = confirmButton.lock()) {
    button->setTitle(texts::approve(), ui::UIControlState::normal);
    button->addTarget(self, &LowRiskVekContractViewController::agreeButtonAction, ui::touchUpInside);
  }
  if (auto button = exitButton.lock()) {
    button->setTitle(texts::exitText(), ui::UIControlState::normal);
    button->addTarget(self, &LowRiskVekContractViewController::exitButtonAction, ui::touchUpInside);
  }
  if (auto button = downloadButton.lock()) {
    button->setTitle("", ui::UIControlState::normal);
    button->addTarget(self, &LowRiskVekContractViewController::downloadFileSegment, ui::touchUpInside);
  }
  if (auto panel = fileInfoView.lock()) {
    panel->backgroundColor = primaryColor().withAlphaComponent(0.03);
    panel->layer().cornerRadius = 5;
    panel->clipsToBounds = true;
    panel->semanticContentAttribute = ui::UISemanticContentAttribute::forceLeftToRight;
  }
  // Approve and download stay disabled until the first file has loaded.
  setFileShown(false);
}

void LowRiskVekContractViewController::setFileShown(bool shown) {
  fileShown_ = shown;
  if (auto button = confirmButton.lock()) button->setEnabled(shown);
  if (auto button = downloadButton.lock()) button->setEnabled(shown);
}

void LowRiskVekContractViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, model_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<LowRiskVekContractViewController>& self, const vek::Output& output) {
                self->handle(output);
              });
}

void LowRiskVekContractViewController::handle(const vek::Output& output) {
  platform::dispatch::assertOnMainQueue();
  // Each output case needs its own handler here, or std::visit fails to compile.
  std::visit(Overloaded{[this](const vek::UpdateFile& update) { updateFile(update.filePath); },
                        [this](const vek::SectionsFetchedSuccessfully&) { buildSegments(); },
                        [this](const vek::AllSectionsAgreed&) { showAllSectionsAgreed(); }},
             output);
}

void LowRiskVekContractViewController::updateFile(const std::filesystem::path& file) {
  // Approve, sign and download wait until the new file has opened.
  setFileShown(false);
  if (auto view = webView.lock()) view->loadFileURL(file, file);
  // The current index is selected first, then moved on. The first file selects segment 0; the
  // third selects segment 2 and leaves the index at 3.
  if (auto segments = pageSegmentController.lock()) segments->setSelectedSegmentIndex(selectedSegmentIndex);
  ++selectedSegmentIndex;
}

void LowRiskVekContractViewController::buildSegments() {
  auto segments = pageSegmentController.lock();
  if (!segments) return;
  // One segment per section id, titled from 1: three sections give "1", "2" and "3" at indices 0
  // to 2.
  const auto count = model_->sectionsIds().size();
  segments->removeAllSegments();
  for (std::size_t i = 0; i < count; ++i) segments->insertSegment(std::to_string(i + 1), i, false);
  segments->translatesAutoresizingMaskIntoConstraints = false;
  const auto font = internal::regularFontOrSystem(14);
  segments->setTitleTextAttributes({appBlack().withAlphaComponent(1), font}, ui::UIControlState::normal);
  segments->setTitleTextAttributes({ui::UIColor::white(), font}, ui::UIControlState::selected);
  segments->semanticContentAttribute = ui::UISemanticContentAttribute::forceLeftToRight;
  // Disabled so the applicant cannot jump between sections; the selection moves only through
  // updateFile.
  segments->setEnabled(false);
  segments->selectedSegmentTintColor = primaryColor().withAlphaComponent(0.9);
  segments->setDividerImage(ui::UIImage::make(1, 1, std::vector<std::uint8_t>(4, 0)), ui::UIControlState::normal,
                            ui::UIControlState::normal);
}

void LowRiskVekContractViewController::showAllSectionsAgreed() {
  // From now on agreeButtonAction returns at once.
  signs_ = true;
  if (auto button = confirmButton.lock()) {
    button->setTitle(texts::sign(), ui::UIControlState::normal);
    // Drops the approve action, so a tap now calls only signButtonAction.
    button->removeTarget(nullptr, ui::touchUpInside);
    button->addTarget(sharedAs<LowRiskVekContractViewController>(), &LowRiskVekContractViewController::signButtonAction,
                      ui::touchUpInside);
  }
  if (auto segments = pageSegmentController.lock()) segments->setHidden(true);
}

void LowRiskVekContractViewController::deleteFileOnShow() {
  // Deletes only the file now on show; does nothing when there is none.
  if (auto file = model_->currentcontarctStepFileUrl()) platform::foundation::FileManager::removeItem(*file);
}

void LowRiskVekContractViewController::agreeButtonAction() {
  // Ignored until the file has loaded, after the switch to sign, or while a request runs. A double
  // tap sends one agreement, because the first tap clears fileShown_.
  if (!fileShown_ || signs_ || model_->isRequestInFlight()) return;
  // The shown file is deleted before the next one is asked for; the next UpdateFile brings a new
  // path.
  deleteFileOnShow();
  setFileShown(false);
  input_.send(vek::AgreeOnCurrentSection{true});
}

void LowRiskVekContractViewController::signButtonAction() {
  if (!fileShown_ || model_->isRequestInFlight()) return;
  auto navigation = navigationController();
  auto storyboard = lowRiskVekSignContractStoryboard();
  // Without a navigation controller or the scene, the tap does nothing and the file stays shown.
  if (!navigation || !storyboard->hasScene("MobileOtpVerificationViewController")) return;
  auto screen = std::dynamic_pointer_cast<SignContarctMobileOtpVerificationViewController>(
      storyboard->instantiateViewController("MobileOtpVerificationViewController"));
  if (!screen) return;
  // The file is deleted only once the OTP screen exists to push.
  deleteFileOnShow();
  setFileShown(false);
  screen->modalPresentationStyle = ui::UIModalPresentationStyle::fullScreen;
  navigation->pushViewController(screen, true);
}

void LowRiskVekContractViewController::exitButtonAction() {
  deleteFileOnShow();
  // Only the shown file is removed here; the other noted files go when the closing observer runs.
  finishClosedByApplicant(sharedAs<ui::UIViewController>());
}

void LowRiskVekContractViewController::downloadFileSegment() {
  if (!fileShown_) return;
  auto file = model_->currentcontarctStepFileUrl();
  // A file already deleted, or one that is not a regular file, is not offered.
  if (!file || !platform::foundation::FileManager::isRegularFile(*file)) return;
  auto picker = std::make_shared<ui::UIDocumentPickerViewController>(std::vector{*file}, true);
  picker->shouldShowFileExtension = true;
  present(picker, true);
}

// The only place fileShown_ turns true, so the controls wait for a file that has opened.
void LowRiskVekContractViewController::webViewDidFinish(ui::WKWebView&, const ui::WKNavigation&) { setFileShown(true); }

void LowRiskVekContractViewController::webViewDidFail(ui::WKWebView&, const ui::WKNavigation& navigation,
                                                      const platform::ErrorPtr&) {
  // A file that does not open: offered again, or the applicant leaves.
  std::weak_ptr<LowRiskVekContractViewController> weak = sharedAs<LowRiskVekContractViewController>();
  // Retry reloads the URL of the failed navigation without asking the view model again.
  showFailure(std::make_shared<const UnExpectedError>("unExpectedError"), [weak, file = navigation.url()] {
    auto self = weak.lock();
    if (!self) return;
    if (auto view = self->webView.lock()) view->loadFileURL(file, file);
  });
}

void LowRiskVekContractViewController::bindError() {
  auto errors = model_->error();
  // Without an error subject, no popup is bound.
  if (!errors) return;
  std::weak_ptr<LowRiskVekContractViewController> weak = sharedAs<LowRiskVekContractViewController>();
  errors->receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        auto self = weak.lock();
        if (!self) return;
        self->showFailure(error, [weak] {
          // Retry sends vek::Retry to the view model.
          if (auto screen = weak.lock()) screen->input_.send(vek::Retry{});
        });
      })
      .store(cancellables);
}

void LowRiskVekContractViewController::showFailure(const std::shared_ptr<const TalvexError>& error,
                                                   std::function<void()> retry) {
  platform::dispatch::assertOnMainQueue();
  // A null error shows nothing.
  if (error) presentRetryOrExitPopup(*this, error, std::move(retry));
}

}  // namespace talvex
