/*
 * Runs the terms-and-conditions screen. It builds its view model from the shared container and
 * asks for the template file once loaded. It shows the downloaded PDF in the web view and turns
 * the applicant's agree or exit into inputs. The agree button is enabled only after the web view
 * reports a finished load. Each load is raced against kFileShowTimeout, and a counter makes a
 * stale timer do nothing. The agree, disagree and exit paths each call deleteTermsFile() before
 * leaving. A closing observer on the navigation controller tells the view model when the framework
 * closes. registerTermsAndConditionsNib() builds the screen's views in code and connects them to
 * the outlets.
 */
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/required_outlet.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

// The three use cases are resolved by key at construction, so
// registerTermsAndConditionsDependencies() must already have run.
TermsAndConditionsViewController::TermsAndConditionsViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<TermsAndConditionsViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<GetTermsAndConditionsFileUseCase>("GetTermsAndConditionsFileUseCase"),
          DIContainer::shared().resolve<GetOrganizationTermsFileIdUseCase>("GetOrganizationTermsFileIdUseCase"),
          DIContainer::shared().resolve<AgreeTermsAndConditionsUseCase>("AgreeTermsAndConditionsUseCase"))) {}

void TermsAndConditionsViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setupUI();
  // With this delegate set, webViewDidFinish and webViewDidFail below receive this web view's load
  // results.
  requiredOutlet(*this, webview, "webview")->navigationDelegate = sharedAs<TermsAndConditionsViewController>();
  // GetFile is sent last, once the outlets and the web view's delegate are in place for the load
  // it starts.
  input_.send(TermsAndConditionsInput::GetFile{});
}

void TermsAndConditionsViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // viewDidAppear runs on every appearance. The flag adds the observer only once, and only after a
  // navigation controller exists.
  if (observesClosing_) return;
  auto navigation = navigationController();
  if (!navigation) return;
  observesClosing_ = true;
  // The terms file goes with the framework, however it is closed.
  std::weak_ptr<TermsAndConditionsViewModel> model = screenViewModel_;
  // Captures the view model weakly so the observer keeps nothing alive. If the model is gone,
  // nothing happens.
  navigation->addClosingObserver([model] {
    if (auto alive = model.lock()) alive->frameworkClosed();
  });
}

void TermsAndConditionsViewController::setupUI() {
  auto self = sharedAs<TermsAndConditionsViewController>();
  auto agree = requiredOutlet(*this, agreeButton, "agreeButton");
  agree->setTitle(texts::acceptTermsAndConditions(), ui::UIControlState::normal);
  agree->addTarget(self, &TermsAndConditionsViewController::agreeButtonAction, ui::UIControlEvents::touchUpInside);
  // Nothing can be accepted before the terms are on show.
  agree->setEnabled(false);
  auto exit = requiredOutlet(*this, exitButton, "exitButton");
  exit->setTitle(texts::exitText(), ui::UIControlState::normal);
  exit->addTarget(self, &TermsAndConditionsViewController::exitButtonAction, ui::UIControlEvents::touchUpInside);
  auto text = requiredOutlet(*this, textLbl, "textLbl");
  text->text = texts::readTermsAndConditions();
  text->textColor = primaryColor();
  text->font = internal::regularFontOfSize(16);
  requiredOutlet(*this, dividerView, "dividerView")->backgroundColor = primaryColor();
}

// The transform is fed by input_, so each input_.send() in this file reaches the view model
// through here.
void TermsAndConditionsViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<TermsAndConditionsViewController>& self, const TermsAndConditionsOutput::Case& output) {
        self->handle(output);
      },
      WhenScreenGone::drop);
}

// Agreed deletes the file and moves on to the next configured step. Disagreed deletes it and ends
// the framework as closed by the applicant.
void TermsAndConditionsViewController::handle(const TermsAndConditionsOutput::Case& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{
                 [this](const TermsAndConditionsOutput::UpdateFile& update) { showFile(update.filePath); },
                 [this](const TermsAndConditionsOutput::AgreedSuccessfully&) {
                   screenViewModel_->deleteTermsFile();
                   screenViewModel_->configurationViewModel()->navigateToNextStep(sharedAs<ui::UIViewController>());
                 },
                 [this](const TermsAndConditionsOutput::DisAgreedSuccessfully&) {
                   screenViewModel_->deleteTermsFile();
                   finishClosedByApplicant(sharedAs<ui::UIViewController>());
                 },
                 [this](const TermsAndConditionsOutput::FileUnavailable&) { showFileUnavailable(); },
             },
             output);
}

void TermsAndConditionsViewController::showFile(const std::filesystem::path& file) {
  // A retry or a second UpdateFile disables agree again until that load finishes.
  requiredOutlet(*this, agreeButton, "agreeButton")->setEnabled(false);
  auto shown = requiredOutlet(*this, webview, "webview");
  // Read access to that one file.
  shown->loadFileURL(file, file);
  // Each load bumps fileLoad_, and a timer acts only if no later load has started. Example: load 1
  // starts, a retry starts load 2, and load 1's timer sees fileLoad_ == 2 and returns.
  const unsigned load = ++fileLoad_;
  std::weak_ptr<TermsAndConditionsViewController> weak = sharedAs<TermsAndConditionsViewController>();
  // Once kFileShowTimeout passes, a load that is still current is stopped and reported to the view
  // model as FileFailed.
  DispatchQueue::main()->asyncAfter(platform::dispatch::timeInterval(kFileShowTimeout), [weak, load] {
    auto self = weak.lock();
    if (!self || self->fileLoad_ != load) return;
    self->stopWaitingForFile();
    if (auto view = self->webview.lock()) view->stopLoading();
    self->input_.send(TermsAndConditionsInput::FileFailed{});
  });
}

// Agree is enabled only here, so it cannot be tapped before the terms have loaded.
void TermsAndConditionsViewController::webViewDidFinish(ui::WKWebView&, const ui::WKNavigation&) {
  stopWaitingForFile();
  requiredOutlet(*this, agreeButton, "agreeButton")->setEnabled(true);
  input_.send(TermsAndConditionsInput::FileUpdated{});
}

// A failed load leaves agree disabled, as showFile() set it, and reports FileFailed.
void TermsAndConditionsViewController::webViewDidFail(ui::WKWebView&, const ui::WKNavigation&,
                                                      const platform::ErrorPtr&) {
  stopWaitingForFile();
  input_.send(TermsAndConditionsInput::FileFailed{});
}

// Retry sends GetFile again. Exit deletes the file and ends the framework with an unexpected
// error. Both actions capture the screen weakly.
void TermsAndConditionsViewController::showFileUnavailable() {
  requiredOutlet(*this, agreeButton, "agreeButton")->setEnabled(false);
  std::weak_ptr<TermsAndConditionsViewController> weak = sharedAs<TermsAndConditionsViewController>();
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction =
                                                             [weak](ui::UIViewController&) {
                                                               if (auto self = weak.lock())
                                                                 self->input_.send(TermsAndConditionsInput::GetFile{});
                                                             },
                                                         .secondButtonAction =
                                                             [weak](ui::UIViewController&) {
                                                               auto self = weak.lock();
                                                               if (!self) return;
                                                               self->screenViewModel_->deleteTermsFile();
                                                               finishWithFailure(UnExpectedError("unExpectedError"),
                                                                                 self);
                                                             },
                                                         .firstButtonTitle = texts::retry(),
                                                         .secondButtonTitle = texts::exitText(),
                                                         .bodyText = "unExpectedError",
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = false}));
}

// Always sends true; no path in this file sends a refusal.
void TermsAndConditionsViewController::agreeButtonAction() {
  input_.send(TermsAndConditionsInput::AgreeOnTermsAndConditions{true});
}

// Asks before leaving. Exit deletes the terms file and ends as closed by the applicant; cancel
// does nothing.
void TermsAndConditionsViewController::exitButtonAction() {
  std::weak_ptr<TermsAndConditionsViewController> weak = sharedAs<TermsAndConditionsViewController>();
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction =
                                                             [weak](ui::UIViewController&) {
                                                               auto self = weak.lock();
                                                               if (!self) return;
                                                               self->screenViewModel_->deleteTermsFile();
                                                               finishClosedByApplicant(self);
                                                             },
                                                         .secondButtonAction = [](ui::UIViewController&) {},
                                                         .firstButtonTitle = texts::exitText(),
                                                         .secondButtonTitle = texts::cancel(),
                                                         .bodyText = "termsAndConditionExitPopup",
                                                         .popupType = PopupType::warning,
                                                         .hasCloseButton = true}));
}

// Builds the nib's views in code and registers them once for the framework bundle. With no bundle,
// nothing is registered.
void registerTermsAndConditionsNib() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  registerNibOnce("TermsAndConditionsViewController", bundle.get(), [](ui::UIResponder* owner) {
    using Screen = TermsAndConditionsViewController;
    const NibOutlets<Screen> outlets(owner);
    // Frames follow the screen size, with 24-point margins and the full width less 48. On a
    // 390×844 screen the web view is 342 wide and 584 tall at y 112, agree sits at y 708 and exit
    // at 768, with 12 points between each.
    const auto screen = ui::UIScreen::bounds();
    const double width = screen.size.width;
    const double height = screen.size.height;
    auto root = nibRootView();
    auto text = outlets.connect(&Screen::textLbl, named<ui::UILabel>("textLbl", ui::CGRect{24, 64, width - 48, 28}));
    auto divider =
        outlets.connect(&Screen::dividerView, named<ui::UIView>("dividerView", ui::CGRect{24, 100, width - 48, 1}));
    auto web = outlets.connect(&Screen::webview,
                               named<ui::WKWebView>("webview", ui::CGRect{24, 112, width - 48, height - 260}));
    auto agree = outlets.connect(&Screen::agreeButton,
                                 named<CustomButton>("agreeButton", ui::CGRect{24, height - 136, width - 48, 48}));
    agree->setCornerRadius(8);
    auto exit = outlets.connect(&Screen::exitButton,
                                named<CustomButton>("exitButton", ui::CGRect{24, height - 76, width - 48, 48}));
    exit->setCornerRadius(8);
    exit->setBorderWidth(1);
    addSubviews(*root, {text, divider, web, agree, exit});
    // The root is the nib's only top-level view; every other view hangs from it.
    return std::vector<std::shared_ptr<ui::UIView>>{root};
  });
}

}  // namespace talvex
