/*
 * Runs the update flow's password and same-device gates. Each view model's handle checks its
 * guards, then sends its use case the input together with the picked update step. On completion it
 * ends the request, turns a failure into an error through updateVerificationFailure, and publishes
 * a single success output. Each controller hands over its model and step before the base load, and
 * bindGate turns any output received on the main queue into navigateToUpdateStep. The password
 * screen waits for a valid password and a tap; the same-device screen sends the vendor identifier
 * as soon as it loads.
 */
#include "TalvexFramework/flows/update/gates/password_update_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/device/vendor_identifier.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

namespace {

// Screen name handed to requireOutlet along with each outlet's own name.
constexpr const char* kPasswordScreen = "PasswordUpdateAuthenticationViewController";

// Null when the framework bundle has no such image; otherwise template rendering lets the tint
// colour paint it.
ui::UIImagePtr templateImage(const char* name) {
  auto image = platform::graphics::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

// Receives the gate's success outputs on the main queue and moves on to the item's screen.
template <class Screen, class Model, class Input>
void bindGate(Screen& screen, const std::shared_ptr<Model>& model,
              const platform::reactive::PassthroughSubject<Input>& input, bool printsWhenGone) {
  screen.bindError();
  screen.bindLoading();
  // Only a weak pointer goes into the sink, which is stored in the screen's own cancellables, so
  // the subscription does not keep the screen alive.
  std::weak_ptr<Screen> weak = screen.template sharedAs<Screen>();
  model->transform(input.eraseToAnyPublisher(), screen.cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak, printsWhenGone](const typename Model::Output&) {
              // Any output counts as success, so its value is never read; failures take the
              // sendError path, not this one.
              auto self = weak.lock();
              if (!self) {
                // The password screen passes true here and the same-device screen passes false.
                if (printsWhenGone) std::cout << "bind()" << std::endl;
                return;
              }
              self->navigateToUpdateStep();
            })
      .store(screen.cancellables);
}

}  // namespace

// Each guard returns without a request: an invalid password, a refused beginRequest, or no update
// step set.
void PasswordUpdateAuthenticationViewModel::handle(const Input&) {
  if (!passwordValidator_->isValid()) return;
  if (!beginRequest()) return;
  const auto step = requireUpdateStep();
  if (!step) return;
  // Both closures capture this hold, built from a shared pointer to the model, so they reach the
  // model when the reply comes.
  const RequestHold self(std::static_pointer_cast<PasswordUpdateAuthenticationViewModel>(shared_from_this()));
  passwordUpdateAuthenticationUseCase_->execute({.password = passwordValidator_->text(), .updateStep = *step})
      .sink(
          [self](const Completion& completion) {
            // endRequest runs on either completion and only a failure also sends an error; a
            // success value is published as PasswordSubmitted, which bindGate turns into
            // navigation.
            self->endRequest();
            if (completion.isFailure()) self->sendError(updateVerificationFailure(completion.error()));
          },
          [self](const EmptyResponseModel&) { self->publish(PasswordUpdateAuthenticationOutput::PasswordSubmitted{}); })
      .store(cancellables_);
}

PasswordUpdateAuthenticationViewController::PasswordUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : UpdateGateViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<PasswordUpdateAuthenticationViewModel>(
          internal::resolved<PasswordUpdateAuthenticationUseCase>("PasswordUpdateAuthenticationUseCase"))) {}

void PasswordUpdateAuthenticationViewController::viewDidLoad() {
  // The model and step are set before the base viewDidLoad so that load already finds both.
  viewModel = screenViewModel_;
  screenViewModel_->setUpdateStep(updateStep);
  BaseViewController::viewDidLoad();
  auto self = sharedAs<PasswordUpdateAuthenticationViewController>();
  auto button = internal::requireOutlet(submitButton, kPasswordScreen, "submitButton");
  button->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  button->addTarget(self, &PasswordUpdateAuthenticationViewController::submitButtonAction,
                    ui::UIControlEvents::touchUpInside);
  internal::requireOutlet(createPasswordLbl, kPasswordScreen, "createPasswordLbl")->text = texts::typeYourPassword();
  auto field = internal::requireOutlet(passwordTF, kPasswordScreen, "passwordTF");
  field->placeholder = texts::password();
  field->font = internal::fontNamed(secondFont(), 15);
  auto eye = internal::requireOutlet(passowrdEyeImage, kPasswordScreen, "passowrdEyeImage");
  // The nib's eye image is redrawn as a template so the primary-colour tint shows.
  if (eye->image) eye->image = eye->image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate);
  eye->setTintColor(primaryColor());
  auto eyeTap = std::make_shared<ui::UITapGestureRecognizer>();
  eyeTap->addTarget(self, &PasswordUpdateAuthenticationViewController::showHidePasswordField);
  eye->addGestureRecognizer(eyeTap);
  internal::addDismissKeyboardTap(*this);
  // The field gets the model's own validator, the one that handle and submitButtonAction check.
  field->validator = screenViewModel_->passwordValidator();
}

void PasswordUpdateAuthenticationViewController::bind() { bindGate(*this, screenViewModel_, input_, true); }

void PasswordUpdateAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // An invalid password sends nothing; the field's change handler is run again instead.
  if (!screenViewModel_->passwordValidator()->isValid()) {
    if (auto field = passwordTF.lock()) field->textFieldDidChange(*field);
    return;
  }
  input_.send(PasswordUpdateAuthenticationInput::SubmitPassword{});
}

void PasswordUpdateAuthenticationViewController::showHidePasswordField() {
  platform::dispatch::assertOnMainQueue();
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (!field || !eye) return;
  // Secure entry shows hideEyeIcon and plain text shows eyeIcon, both tinted again.
  field->isSecureTextEntry = !field->isSecureTextEntry;
  eye->image = templateImage(field->isSecureTextEntry ? "hideEyeIcon" : "eyeIcon");
  eye->setTintColor(primaryColor());
}

void SameUDIUpdateAuthenticationViewModel::handle(const Input& input) {
  // The input must hold SubmitDeviceUDID; std::get throws std::bad_variant_access otherwise.
  const auto& submitted = std::get<SameUDIDUpdateAuthenticationInput::SubmitDeviceUDID>(input);
  if (!beginRequest()) return;
  const auto step = requireUpdateStep();
  if (!step) return;
  const RequestHold self(std::static_pointer_cast<SameUDIUpdateAuthenticationViewModel>(shared_from_this()));
  // The device id travels in the request's imei field.
  updateAuthenticateUsingSameUDIDUseCase_->execute({.imei = submitted.udid, .updateStep = *step})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            if (completion.isFailure()) self->sendError(updateVerificationFailure(completion.error()));
          },
          [self](const EmptyResponseModel&) {
            self->publish(SameUDIDUpdateAuthenticationOutput::UdidSentSuccessfully{});
          })
      .store(cancellables_);
}

SameUDIDUpdateAuthenticationViewController::SameUDIDUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : UpdateGateViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<SameUDIUpdateAuthenticationViewModel>(
          internal::resolved<UpdateAuthenticateUsingSameUDIDUseCase>("UpdateAuthenticateUsingSameUDIDUseCase"))) {}

void SameUDIDUpdateAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  screenViewModel_->setUpdateStep(updateStep);
  BaseViewController::viewDidLoad();
  // There is no button here: the check is sent with the vendor identifier as soon as the view
  // loads.
  input_.send(SameUDIDUpdateAuthenticationInput::SubmitDeviceUDID{vendorIdentifierText()});
}

void SameUDIDUpdateAuthenticationViewController::bind() { bindGate(*this, screenViewModel_, input_, false); }

}  // namespace talvex
