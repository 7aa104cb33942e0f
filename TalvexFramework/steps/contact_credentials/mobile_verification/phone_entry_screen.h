// What the two add-phone screens (the onboarding phone step's entry screen and the update flow's
// add-phone screen) do alike over their view models: the country box's actions, the first country
// lookup when the view loads, the outputs' binding and the country outcomes, and the submission
// once the applicant has confirmed the number. The screen finishes it with its own setupUI() (its
// buttons), pushCodeScreen(submitted) (where a sent code leads) and the exit of the unusable-list
// popup, and befriends this base for the first two:
//
//   class AddMobileNumberViewController final
//       : public PhoneEntryScreen<AddMobileNumberViewController, AddMobileNumberViewModel, AddMobileNumberInput,
//                                 AddMobileNumberOutput> {...};
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_PHONE_ENTRY_SCREEN_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_PHONE_ENTRY_SCREEN_H_

#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/confirm_entry.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/phone_entry_form.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

template <class Screen, class ViewModel, class Inputs, class Outputs>
class PhoneEntryScreen : public BaseViewController, public PhoneEntryForm {
 public:
  const std::shared_ptr<ViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override {
    viewModel = screenViewModel_;
    attachCountryBox();
    BaseViewController::viewDidLoad();
    screenViewModel_->getCountries();
    static_cast<Screen&>(*this).setupUI();
    observeKeyboard();
  }

  void bind() override {
    bindError();
    bindLoading();
    bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
                [](const std::shared_ptr<PhoneEntryScreen>& self, const typename ViewModel::Output& output) {
                  self->handle(output);
                });
  }

  // Actions.
  void submitButtonAction() {
    platform::dispatch::assertOnMainQueue();
    if (screenViewModel_->isRequestInFlight()) return;
    std::weak_ptr<PhoneEntryScreen> weak = sharedAs<PhoneEntryScreen>();
    contact_steps::confirmEntry(*this, phoneNumberTF.lock(), *screenViewModel_->phoneValidator(),
                                texts::phoneOtpContentConfirmationMessage(), [weak] {
                                  if (auto self = weak.lock()) self->input_.send(typename Inputs::PhoneSubmitted{});
                                });
  }
  void openCountryPicker() { countryBox_.toggle(*this); }

 protected:
  // `exit` is the unusable-list popup's way out.
  PhoneEntryScreen(std::shared_ptr<ViewModel> screenViewModel, std::function<void()> exit)
      : PhoneEntryForm({
            .busy = [this] { return screenViewModel_->isRequestInFlight(); },
            .lookUp = [this] { screenViewModel_->getCountries(); },
            .countryChanged =
                [this](const CountryModel& country) { input_.send(typename Inputs::CountryChanged{country}); },
            .exit = std::move(exit),
        }),
        screenViewModel_(std::move(screenViewModel)) {}

  const std::shared_ptr<ViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<typename ViewModel::Input> input_;

 private:
  void handle(const typename ViewModel::Output& output) {
    platform::dispatch::assertOnMainQueue();
    if (countryOutcome<Outputs>(output, screenViewModel_->phoneValidator(), *this)) return;
    if (const auto* submitted = std::get_if<typename Outputs::PhoneSubmitted>(&output)) {
      static_cast<Screen&>(*this).pushCodeScreen(*submitted);
    }
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_PHONE_ENTRY_SCREEN_H_
