#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

PassportPreScanViewController::PassportPreScanViewController()
    : screenViewModel_(std::make_shared<PassportPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<UploadPassportImageUseCase>("UploadPassportImageUseCase"),
          DIContainer::shared().resolve<CustomerSharedData>("CustomerSharedData"))) {}

PassportPreScanViewController::PassportPreScanViewController(std::shared_ptr<PassportPreScanViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void PassportPreScanViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  const auto& root = view();
  textLbl = std::make_shared<ui::UILabel>(ui::CGRect{24, 380, 342, 120});
  textLbl->accessibilityIdentifier = "textLbl";
  textLbl->numberOfLines = 0;
  textLbl->font = internal::regularFontOrSystem(17, 17);
  textLbl->text = localized("passportPreScanContent");
  startButton = std::make_shared<CustomButton>(ui::CGRect{24, 740, 342, 50});
  startButton->accessibilityIdentifier = "startButton";
  startButton->setTitle(localized("start"), ui::UIControlState::normal);
  startButton->addTarget(sharedAs<PassportPreScanViewController>(), &PassportPreScanViewController::startButtonAction,
                         ui::touchUpInside);
  root->addSubview(textLbl);
  root->addSubview(startButton);
}

void PassportPreScanViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<PassportPreScanViewController> weak = sharedAs<PassportPreScanViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const PassportPreScanOutput::Value& output) {
              if (auto self = weak.lock()) {
                self->navigateToPassportData(
                    std::get<PassportPreScanOutput::ImageUploadedSuccessfully>(output).customerData);
              }
            })
      .store(cancellables);
}

void PassportPreScanViewController::bindError() {
  auto errors = screenViewModel_->error();
  if (!errors) return;
  std::weak_ptr<PassportPreScanViewController> weak = sharedAs<PassportPreScanViewController>();
  errors->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const std::shared_ptr<const TalvexError>& error) {
              if (auto self = weak.lock()) self->showScanError(error);
            })
      .store(cancellables);
}

void PassportPreScanViewController::startScan() {
  platform::dispatch::assertOnMainQueue();
  if (capture_.isOpen() || screenViewModel_->requestInFlight()) return;
  presentDocumentCapture(*this, sharedAs<PassportPreScanViewController>(), capture_, DocumentType::Passport);
}

void PassportPreScanViewController::documentScanSucceeded(const std::string& imagePath) {
  capture_.markReported();
  input_.send(PassportPreScanInput::SendImage{imagePath});
}

void PassportPreScanViewController::documentScanFailed(const std::string& error) {
  capture_.markReported();
  screenViewModel_->sendError(std::make_shared<ScanError>(localized(error)));
}

void PassportPreScanViewController::navigateToPassportData(const UploadPassportImageResponseModel& reply) {
  std::weak_ptr<PassportPreScanViewController> weak = sharedAs<PassportPreScanViewController>();
  // The capture screen closes itself after its report; the push waits for that.
  capture_.afterClose([weak, reply] {
    auto self = weak.lock();
    if (!self) return;
    auto review = std::dynamic_pointer_cast<PassportDataViewConntroller>(
        personalConfirmationStoryboard()->instantiateViewController("PassportDataViewConntroller"));
    if (!review) fatalError("The scene \"PassportDataViewConntroller\" is not a PassportDataViewConntroller");
    review->customerData = reply;
    if (auto navigation = self->navigationController()) navigation->pushViewController(review, true);
  });
}

void PassportPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  std::weak_ptr<PassportPreScanViewController> weak = sharedAs<PassportPreScanViewController>();
  if (!std::dynamic_pointer_cast<const ScanError>(error)) {
    // A popup waits for the capture screen to close, like the overlay.
    capture_.afterClose([weak, error] {
      if (auto self = weak.lock()) self->showError(error);
    });
    return;
  }
  capture_.afterClose([weak, error] {
    auto self = weak.lock();
    if (!self) return;
    removeLoaderAndBlur(*self);
    showScanErrorOverlay(
        *self, localized(error->message()), ScanErrorType::passport,
        [weak] {
          if (auto again = weak.lock()) again->startScan();
        },
        [weak, error] {
          if (auto leaving = weak.lock()) exitWithFailureReport(leaving, error->message(), std::nullopt);
        });
  });
}

}  // namespace talvex
