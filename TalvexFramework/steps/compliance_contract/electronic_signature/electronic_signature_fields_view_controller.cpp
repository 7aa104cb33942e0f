/*
 * Builds the electronic-signature fields screen in code and shows only the fields named in
 * fieldsList, each with its own validator. A tap on approve turns into a submit input only once
 * every visible field passes. loadView creates the views and fills the weak outlets. viewDidLoad
 * wires the button and calls setupFields, and bind routes the view model's output to the step
 * engine. The view model keeps the validators, and each text field holds the same instance.
 */
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_fields_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/required_outlet.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// The view model is built once from the shared configuration view model and the resolved insert
// use case, and it lives as long as the controller.
ElectronicSignatureFieldsViewController::ElectronicSignatureFieldsViewController()
    : screenViewModel_(std::make_shared<ElectronicSignatureFieldsViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<InsertElectronicSignatureUseCase>("InsertElectronicSignatureUseCase"))) {}

// The scene's interface: the three field containers, one above the other, and the button.
void ElectronicSignatureFieldsViewController::loadView() {
  const auto screen = ui::UIScreen::bounds();
  const double width = screen.size.width;
  auto root = std::make_shared<ui::UIView>(screen);
  root->accessibilityIdentifier = "view";
  // Each container is 80 points tall and inset 24 on each side, with its 48-point field placed 8
  // below the container's top. The containers start at 96, 192 and 288, which leaves a 16-point
  // gap between them.
  auto field = [&](double top, const char* containerId, const char* fieldId) {
    auto container = std::make_shared<ui::UIView>(ui::CGRect{24, top, width - 48, 80});
    container->accessibilityIdentifier = containerId;
    auto text = CustomTextField::make({0, 8, width - 48, 48});
    text->accessibilityIdentifier = fieldId;
    container->addSubview(text);
    root->addSubview(container);
    return std::pair{container, text};
  };
  auto [email, emailField] = field(96, "emailView", "emailTF");
  auto [nationalId, nationalIdField] = field(192, "nationalIdView", "nationalIdTF");
  auto [phone, phoneField] = field(288, "phoneView", "phoneTF");
  auto approve = std::make_shared<CustomButton>(ui::CGRect{24, screen.size.height - 96, width - 48, 48});
  approve->accessibilityIdentifier = "approveButton";
  approve->setCornerRadius(8);
  root->addSubview(approve);
  // The outlets are weak_ptr, so they do not own these views.
  emailView = email;
  emailTF = emailField;
  nationalIdView = nationalId;
  nationalIdTF = nationalIdField;
  phoneView = phone;
  phoneTF = phoneField;
  approveButton = approve;
  setView(root);
}

void ElectronicSignatureFieldsViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<ElectronicSignatureFieldsViewController>();
  contact_steps::attachDismissKeyboard(self);
  auto approve = requiredOutlet(*this, approveButton, "approveButton");
  approve->setTitle(texts::continueText(), ui::UIControlState::normal);
  approve->addTarget(self, &ElectronicSignatureFieldsViewController::approveButtonAction, ui::touchUpInside);
  navigationItem().setHidesBackButton(true);
  setupFields();
}

void ElectronicSignatureFieldsViewController::setupFields() {
  auto email = requiredOutlet(*this, emailView, "emailView");
  auto phone = requiredOutlet(*this, phoneView, "phoneView");
  auto nationalId = requiredOutlet(*this, nationalIdView, "nationalIdView");
  // Every container starts hidden, and only the listed ones are shown below. approveButtonAction
  // skips hidden containers, so unlisted fields are never checked.
  for (const auto& container : {nationalId, phone, email}) container->setHidden(true);
  auto show = [](const std::shared_ptr<ui::UIView>& container, const std::shared_ptr<CustomTextField>& field,
                 std::shared_ptr<TextFieldValidator> validator, std::string placeholder) {
    container->setHidden(false);
    field->validator = std::move(validator);
    field->placeholder = std::move(placeholder);
    field->font = internal::secondFontOfSize(15);
  };
  // An absent fieldsList acts like an empty one: all three containers stay hidden and approve
  // submits at once. A field listed twice simply gets a fresh validator.
  for (ESignatureFields listed : fieldsList.value_or(std::vector<ESignatureFields>{})) {
    switch (listed) {
      case ESignatureFields::email:
        // The validator is stored on the view model, and that same instance is given to the text
        // field.
        screenViewModel_->emailValidator = std::make_shared<EmailValidator>();
        show(email, requiredOutlet(*this, emailTF, "emailTF"), screenViewModel_->emailValidator,
             texts::typeYourEmail());
        break;
      case ESignatureFields::nationalId:
        screenViewModel_->nationalIdValidator = std::make_shared<NationalIdValidator>();
        show(nationalId, requiredOutlet(*this, nationalIdTF, "nationalIdTF"), screenViewModel_->nationalIdValidator,
             texts::nationalIdNumber());
        break;
      case ESignatureFields::phoneNumber:
        screenViewModel_->phoneValidator = std::make_shared<RequiredFieldValidator>();
        show(phone, requiredOutlet(*this, phoneTF, "phoneTF"), screenViewModel_->phoneValidator,
             texts::typeYourPhoneNumber());
        break;
    }
  }
}

void ElectronicSignatureFieldsViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<ElectronicSignatureFieldsViewController>& self,
                 const ElectronicSignatureFieldsOutput::Case&) {
                // Whatever output case arrives, the screen hands over to the next step through the
                // configuration view model.
                self->screenViewModel_->configurationViewModel()->navigateToNextStep(self);
              });
}

void ElectronicSignatureFieldsViewController::approveButtonAction() {
  struct Checked {
    std::shared_ptr<ui::UIView> container;
    std::shared_ptr<CustomTextField> field;
  };
  // The fixed order of the checks: national ID, phone, e-mail.
  for (const Checked& checked :
       {Checked{requiredOutlet(*this, nationalIdView, "nationalIdView"),
                requiredOutlet(*this, nationalIdTF, "nationalIdTF")},
        Checked{requiredOutlet(*this, phoneView, "phoneView"), requiredOutlet(*this, phoneTF, "phoneTF")},
        Checked{requiredOutlet(*this, emailView, "emailView"), requiredOutlet(*this, emailTF, "emailTF")}}) {
    if (checked.container->isHidden()) continue;
    const auto& validator = checked.field->validator;
    // A visible field passes only when it has a validator and that validator's isValid returns
    // true.
    if (validator && validator->isValid()) continue;
    // The first failing field shows the localized message from validating its current text, or an
    // empty message if it has no validator. The method then returns without submitting.
    checked.field->errorLabel->text = validator ? localized(validator->validate(checked.field->text)) : std::string();
    return;
  }
  // This is reached only when every visible field passed, and the view model's transform, bound in
  // bind, receives the input.
  input_.send(ElectronicSignatureFieldsInput::SubmitTapped{});
}

}  // namespace talvex
