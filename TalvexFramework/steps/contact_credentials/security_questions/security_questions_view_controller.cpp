/*
 * Runs the security-question screen. It builds its scene in code, asks the view model for the
 * question list once loaded, and lets the applicant pick a question from a slide-up picker and
 * type an answer. Each accepted submit tap sends one answer to the view model. handle() takes the
 * outputs on the main queue: it reloads the picker, clears the answer, recolours the three
 * progress dots, and moves to the next step once the answers are submitted. The picker opens and
 * closes by animating one height constraint. A list that could not be fetched is asked for again
 * from the button or from a popup.
 */
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/confidential_text_field.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

// The storyboard scene uses this constructor. It builds its own view model from the shared
// configuration and the two registered use cases, so those entries must exist first.
SecurityQuestionsViewController::SecurityQuestionsViewController()
    : screenViewModel_(std::make_shared<SecurityQuestionsViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<GetSecuirtyQuestionsUseCase>("GetSecuirtyQuestionsUseCase"),
          DIContainer::shared().resolve<SubmitSecuirtyQuestionsUseCase>("SubmitSecuirtyQuestionsUseCase"))) {}

SecurityQuestionsViewController::SecurityQuestionsViewController(
    std::shared_ptr<SecurityQuestionsViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void SecurityQuestionsViewController::questionsSubmitted() {
  // Asks the configuration view model to move past this step, passing this controller as the one
  // leaving.
  screenViewModel_->configurationViewModel()->navigateToNextStep(sharedAs<SecurityQuestionsViewController>());
}

// The scene: in a scroll view, the introduction, the progress dots, the question field in its
// container with the dropdown arrow, the answer field and the submit button; the picker with its
// done button below them, closed (height 0) until opened.
void SecurityQuestionsViewController::loadView() {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = nibRootView();
  auto scroll = formScrollView(*root);
  auto intro = named<ui::UILabel>("securityQuestionsContentLbl", ui::CGRect{24, 110, width - 48, 48});
  intro->numberOfLines = 0;
  scroll->addSubview(intro);
  dotsViews.clear();
  // Three dots with tags 1 to 3, each 28 points apart, starting 40 left of centre. On a 390-wide
  // screen their x values are 155, 183 and 211. colourDots compares each tag with the answer
  // count.
  for (int tag = 1; tag <= 3; ++tag) {
    auto dot = named<ui::UIView>("dotsViews." + std::to_string(tag),
                                 ui::CGRect{width / 2 - 40 + 28.0 * (tag - 1), 170, 16, 16});
    dot->tag = tag;
    // The radius is half the 16-point side, so each dot is a circle.
    dot->layer().cornerRadius = 8;
    scroll->addSubview(dot);
    dotsViews.push_back(dot);
  }
  auto container = named<ui::UIView>("questionsTFContainerView", ui::CGRect{24, 210, width - 48, 56});
  // The field is 40 narrower than its container so the arrow fits at its right. With width 390 the
  // container is 342 wide, the field 302, and the arrow spans 310 to 330.
  auto question = CustomTextField::make({0, 6, width - 88, 44});
  question->accessibilityIdentifier = "questionsTF";
  auto arrow = named<ui::UIImageView>("dropdownArrowImage", ui::CGRect{width - 80, 18, 20, 20});
  container->addSubview(question);
  container->addSubview(arrow);
  scroll->addSubview(container);
  auto answer = ConfidentialTextField::make({24, 300, width - 48, 44});
  answer->accessibilityIdentifier = "answerTF";
  scroll->addSubview(answer);
  auto submit = named<CustomButton>("submitButton", ui::CGRect{24, 380, width - 48, 48});
  scroll->addSubview(submit);

  auto pickerHolder =
      named<ui::UIView>("questionsPickerView", ui::CGRect{0, screen.size.height - kPickerHeight, width, 0});
  pickerHolder->clipsToBounds = true;
  auto done = named<ui::UIButton>("pickerViewDoneButton", ui::UIButtonType::system, ui::CGRect{width - 96, 0, 80, 36});
  auto picker = named<ui::UIPickerView>("questionsPicker", ui::CGRect{0, 36, width, kPickerHeight - 36});
  pickerHolder->addSubview(done);
  pickerHolder->addSubview(picker);
  root->addSubview(pickerHolder);
  // This constant is the only thing that openQuestionsPicker and closePicker change.
  pickerViewHeightConstraint = pickerHolder->heightAnchor().constraint(0.0);
  ui::NSLayoutConstraint::activate({pickerViewHeightConstraint});

  answerTF = answer;
  questionsTF = question;
  submitButton = submit;
  securityQuestionsContentLbl = intro;
  scrollView = scroll;
  questionsPickerView = pickerHolder;
  questionsPicker = picker;
  pickerViewDoneButton = done;
  questionsTFContainerView = container;
  dropdownArrowImage = arrow;
  submit->addTarget(sharedAs<SecurityQuestionsViewController>(), &SecurityQuestionsViewController::submitButtonAction,
                    ui::touchUpInside);
  setView(root);
}

void SecurityQuestionsViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // A PassthroughSubject passes a value only to the subscribers it already has. So the view
  // model's transform must have subscribed to input by the time this is sent, after the base
  // viewDidLoad.
  input.send(SecurityQuestionsViewModel::GetQuestions{});
  setUpControls();
  // The button starts enabled or disabled according to whether the fetch just sent is still in
  // flight.
  refreshSubmitButton();
  std::weak_ptr<SecurityQuestionsViewController> weak = sharedAs<SecurityQuestionsViewController>();
  auto& center = ui::NotificationCenter::defaultCenter();
  // Opening the keyboard first closes the picker so the two never overlap, then scrolls the form
  // up 90 points. Hiding the keyboard scrolls back to the top. Both observers hold the controller
  // weakly.
  keyboardShown_ = center.addObserver(ui::kKeyboardWillShowNotification, nullptr, [weak](const ui::Notification&) {
    auto self = weak.lock();
    if (!self) return;
    if (self->isPickerOpen()) self->closePicker();
    self->scrollView.lock()->setContentOffset({0, 90}, true);
  });
  keyboardHidden_ = center.addObserver(ui::kKeyboardWillHideNotification, nullptr, [weak](const ui::Notification&) {
    if (auto self = weak.lock()) self->scrollView.lock()->setContentOffset({0, 0}, true);
  });
  colourDots();
}

void SecurityQuestionsViewController::setUpControls() {
  const auto self = sharedAs<SecurityQuestionsViewController>();
  auto picker = questionsPicker.lock();
  // The controller is its own picker data source and delegate; both picker callbacks read the view
  // model's question list.
  picker->dataSource = std::static_pointer_cast<ui::UIPickerViewDataSource>(self);
  picker->delegate = std::static_pointer_cast<ui::UIPickerViewDelegate>(self);
  auto question = questionsTF.lock();
  question->font = regularFontOf(15);
  // The question field takes no typing: its text comes only from picking a row, through selectRow.
  question->setEnabled(false);
  auto done = pickerViewDoneButton.lock();
  done->setTitle(localized("done"), ui::UIControlState::normal);
  done->titleLabel()->font = regularFontOf(16);
  done->setTitleColor(primaryColor(), ui::UIControlState::normal);
  // The done button goes through openQuestionsPicker, which closes the picker when it is open.
  done->addTarget(self, &SecurityQuestionsViewController::openQuestionsPicker, ui::touchUpInside);
  setAnswerField();
  submitButton.lock()->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  auto intro = securityQuestionsContentLbl.lock();
  intro->text = localized("intro7");
  intro->font = regularFontOf(14);
  auto arrow = dropdownArrowImage.lock();
  arrow->image = systemTemplateImage("chevron.down");
  arrow->setTintColor(primaryColor());
  auto openPicker = std::make_shared<ui::UITapGestureRecognizer>();
  openPicker->addTarget(self, &SecurityQuestionsViewController::openQuestionsPicker);
  questionsTFContainerView.lock()->addGestureRecognizer(openPicker);
  auto dismiss = std::make_shared<ui::UITapGestureRecognizer>();
  // With cancelsTouchesInView false, taps still reach the fields and buttons while this gesture
  // ends editing.
  dismiss->cancelsTouchesInView = false;
  dismiss->addTarget(self, &SecurityQuestionsViewController::dismissKeyboard);
  view()->addGestureRecognizer(dismiss);
}

// Called again after each fetch and each added answer, so the field picks up the validator the
// view model holds at that moment.
void SecurityQuestionsViewController::setAnswerField() {
  auto answer = answerTF.lock();
  answer->validator = screenViewModel_->answerFieldValidator();
  answer->placeholder = localized("enter_your_answer");
  answer->font = secondFontOf(15);
}

void SecurityQuestionsViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<SecurityQuestionsViewController> weakSelf = sharedAs<SecurityQuestionsViewController>();
  // The flag is received on the main queue before the button is touched. Its value is unused:
  // refreshSubmitButton reads isRequestInFlight instead.
  screenViewModel_->isLoading()
      ->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weakSelf](bool) {
              if (auto self = weakSelf.lock()) self->refreshSubmitButton();
            })
      .store(cancellables);
  std::weak_ptr<SecurityQuestionsViewController> weak = sharedAs<SecurityQuestionsViewController>();
  // The view model publishes on the main queue only, so each output is handled at once: a tap
  // that adds an answer leaves the form ready for the next one.
  screenViewModel_->transform(input.eraseToAnyPublisher(), cancellables)
      .sink([](const platform::reactive::Completion&) {},
            [weak](const SecurityQuestionsViewModel::Output& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->handle(output);
            })
      .store(cancellables);
}

void SecurityQuestionsViewController::handle(const SecurityQuestionsViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  using VM = SecurityQuestionsViewModel;
  // Every output first enables or disables the button according to isRequestInFlight.
  refreshSubmitButton();
  std::visit(Overloaded{[this](const VM::QuestionsFetched&) {
                          // Clearing needsQuestions_ stops a submit tap from fetching again.
                          // Selecting row 0 fills the question field with the first question.
                          needsQuestions_ = false;
                          submitButton.lock()->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
                          questionsPicker.lock()->reloadAllComponents();
                          setAnswerField();
                          selectRow(0);
                        },
                        [this](const VM::QuestionAdded&) {
                          questionsPicker.lock()->reloadAllComponents();
                          // The next answer starts from the first question of the reloaded list.
                          // With an empty list, selectRow leaves the field and selectedQuestion_
                          // unchanged.
                          selectRow(0);
                          setAnswerField();
                          answerTF.lock()->text.clear();
                          colourDots();
                        },
                        [this](const VM::SubmittedSuccessfully&) { questionsSubmitted(); },
                        [this](const VM::QuestionsUnavailable&) {
                          // needsQuestions_ lets a later submit tap, with no question picked,
                          // fetch the list again.
                          needsQuestions_ = true;
                          showQuestionsUnavailable();
                        },
                        [this](const VM::QuestionsFailed&) {
                          // The error's popup is shown; the button asks for the list again.
                          needsQuestions_ = true;
                          submitButton.lock()->setTitle(localized("retry"), ui::UIControlState::normal);
                        }},
             output);
}

void SecurityQuestionsViewController::showQuestionsUnavailable() {
  std::weak_ptr<SecurityQuestionsViewController> weak = sharedAs<SecurityQuestionsViewController>();
  // The popup has no close button: the applicant either fetches the list again or ends the step
  // with a failure.
  auto popup = CustomPopupVC::make({.firstButtonAction =
                                        [weak](ui::UIViewController&) {
                                          if (auto self = weak.lock())
                                            self->input.send(SecurityQuestionsViewModel::GetQuestions{});
                                        },
                                    .secondButtonAction =
                                        [weak](ui::UIViewController&) {
                                          if (auto self = weak.lock()) self->leaveWithoutQuestions();
                                        },
                                    .firstButtonTitle = localized("retry"),
                                    .secondButtonTitle = localized("exit"),
                                    .bodyText = "unExpectedError",
                                    .popupType = PopupType::error,
                                    .hasCloseButton = false});
  CustomPopupVC::presentOver(*this, popup);
}

void SecurityQuestionsViewController::leaveWithoutQuestions() {
  finishWithFailure(UnExpectedError("unExpectedError"), sharedAs<SecurityQuestionsViewController>());
}

void SecurityQuestionsViewController::selectRow(int row) {
  platform::dispatch::assertOnMainQueue();
  questionsPicker.lock()->selectRow(row, 0, false);
  const auto& questions = screenViewModel_->securityQuestions();
  // Only a row inside the list changes the field and selectedQuestion_. For example, row 0 of an
  // empty list changes neither.
  if (row < 0 || row >= static_cast<int>(questions.size())) return;
  auto field = questionsTF.lock();
  field->text = questions[static_cast<std::size_t>(row)].question;
  selectedQuestion_ = questions[static_cast<std::size_t>(row)];
  // The text was set in code rather than typed, so the change handler is called by hand.
  field->textFieldDidChange(*field);
}

int SecurityQuestionsViewController::numberOfRowsInComponent(ui::UIPickerView&, int) {
  return static_cast<int>(screenViewModel_->securityQuestions().size());
}

std::optional<ui::NSAttributedString> SecurityQuestionsViewController::attributedTitleForRow(ui::UIPickerView&, int row,
                                                                                             int) {
  const auto& questions = screenViewModel_->securityQuestions();
  // Rows outside the list get no title.
  if (row < 0 || row >= static_cast<int>(questions.size())) return std::nullopt;
  return ui::NSAttributedString{.string = questions[static_cast<std::size_t>(row)].question,
                                .foregroundColor = primaryColor(),
                                .font = std::nullopt};
}

void SecurityQuestionsViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // A tap while a request is on its way does nothing.
  if (screenViewModel_->isRequestInFlight()) return;
  auto answer = answerTF.lock();
  if (!selectedQuestion_) {
    // No answer goes without its question; a list that could not be had is asked for again.
    questionsTF.lock()->errorLabel->text = localized("required_question");
    if (needsQuestions_) input.send(SecurityQuestionsViewModel::GetQuestions{});
    refreshSubmitButton();
    return;
  }
  // A valid answer closes an open picker and goes to the view model with the picked question's id.
  // The form is cleared only when QuestionAdded comes back in handle().
  if (screenViewModel_->answerFieldValidator()->isValid()) {
    if (isPickerOpen()) closePicker();
    input.send(SecurityQuestionsViewModel::AddQuestion{.id = selectedQuestion_->id, .answer = answer->text});
    refreshSubmitButton();
    return;
  }
  // An invalid answer shows the validator's localized message for the current text. A field
  // without a validator gets an empty message.
  answer->errorLabel->text = answer->validator ? localized(answer->validator->validate(answer->text)) : "";
}

void SecurityQuestionsViewController::refreshSubmitButton() {
  // The outlet may be gone before loadView runs or after the view is released; then nothing
  // happens.
  if (auto submit = submitButton.lock()) submit->setEnabled(!screenViewModel_->isRequestInFlight());
}

void SecurityQuestionsViewController::openQuestionsPicker() {
  dismissKeyboard();
  // Works as a toggle: a second tap on the container or on the done button closes an open picker.
  if (isPickerOpen()) {
    closePicker();
    return;
  }
  auto constraint = pickerViewHeightConstraint;
  std::weak_ptr<ui::UIView> root = view();
  // Sets the constant and lays the root out again over 2 seconds. The root is held weakly, so the
  // animation does nothing once the view is gone.
  ui::UIView::animate(2.0, [constraint, root] {
    constraint->setConstant(kPickerHeight);
    if (auto shown = root.lock()) shown->layoutIfNeeded();
  });
}

void SecurityQuestionsViewController::closePicker() {
  auto constraint = pickerViewHeightConstraint;
  std::weak_ptr<ui::UIView> root = view();
  ui::UIView::animate(2.0, [constraint, root] {
    constraint->setConstant(0);
    if (auto shown = root.lock()) shown->layoutIfNeeded();
  });
}

void SecurityQuestionsViewController::colourDots() {
  const int count = screenViewModel_->answeredQuestionsCount();
  for (const auto& weak : dotsViews) {
    auto dot = weak.lock();
    if (!dot) continue;
    // A dot is full colour once the answer count reaches its tag. With 2 answers, dots 1 and 2 are
    // solid and dot 3 stays at 0.2 alpha.
    dot->backgroundColor = count < dot->tag ? primaryColor().withAlphaComponent(0.2) : primaryColor();
  }
}

void SecurityQuestionsViewController::backButtonAction() {
  // Pops without animation; outside a navigation controller, nothing happens.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void SecurityQuestionsViewController::dismissKeyboard() { view()->endEditing(true); }

void registerSecurityQuestionsScene() {
  // The factory calls the default constructor, so both security-question use cases must be
  // registered before the scene is instantiated.
  ui::UIStoryboard::registerScene(kSecurityQuestionsStoryboardName, frameworkBundle().get(),
                                  "SecurityQuestionsViewController",
                                  [] { return std::make_shared<SecurityQuestionsViewController>(); });
}

}  // namespace talvex
