/*
 * Drives the update flow's two lists of verified contacts, phones and e-mail addresses, through
 * one screen class chosen by UpdateContactKind. Each list's view model is given three functions
 * built from the registry's use cases: fetch turns the gateway's entries into rows, and
 * make-default and remove act on a row's value. On load the screen asks for the items once. Each
 * fetch refreshes the shown rows, hides or shows the add button by count and reloads the table.
 * Successful default or delete changes show the update popup; add pushes the matching add scene
 * and exit returns to the update steps list.
 */
#include "TalvexFramework/flows/update/items/update_contact_list_view_controllers.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_table.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/reactive/just.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;
using platform::reactive::AnyPublisher;

// The base is built with a null argument; this list's reads and changes go through the three
// functions instead.
UpdateContactListViewModel::UpdateContactListViewModel(Fetch fetch, Change makeDefault, Change remove)
    : VerifiedContactsViewModel(nullptr),
      fetch_(std::move(fetch)),
      makeDefault_(std::move(makeDefault)),
      remove_(std::move(remove)) {}

// Approval makes no request here: it answers at once with an empty response, and the screen treats
// ApprovedSuccessfully as a no-op.
AnyPublisher<EmptyResponseModel> UpdateContactListViewModel::approveRequest() {
  return platform::reactive::Just<EmptyResponseModel>(EmptyResponseModel{}).eraseToAnyPublisher();
}

UpdateContactListScreen::UpdateContactListScreen(UpdateContactKind kind,
                                                 std::shared_ptr<UpdateContactListViewModel> viewModel)
    : kind_(kind), screenViewModel_(std::move(viewModel)) {}

void UpdateContactListScreen::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // Asks for the list once per load; the ItemsFetched output then fills the table.
  input_.send(VerifiedContactsInput::GetItems{});
  const auto self = sharedAs<UpdateContactListScreen>();
  const bool phone = kind_ == UpdateContactKind::phone;
  auto add = addButton();
  add->setTitle(localized(phone ? "addPhone" : "addMail"), ui::UIControlState::normal);
  add->addTarget(self, &UpdateContactListScreen::addAction, ui::touchUpInside);
  auto exit = exitButton();
  exit->setTitle(localized("exit"), ui::UIControlState::normal);
  exit->addTarget(self, &UpdateContactListScreen::exitAction, ui::touchUpInside);
  auto table = tableView();
  // The table is set up with this screen as its source of rows and cells.
  contact_steps::setUpContactTable(*table, self);
  contact_steps::attachDismissKeyboard(self);
}

void UpdateContactListScreen::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<UpdateContactListScreen>& self,
                 const VerifiedContactsViewModel::Output& output) { self->handle(output); });
}

void UpdateContactListScreen::handle(const VerifiedContactsViewModel::Output& output) {
  // Outputs are handled on the main queue, where the rows and the table are changed.
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{
                 [this](const VerifiedContactsOutput::ItemsFetched&) {
                   // Copies the view model's rows so the table's count and cells read the same
                   // snapshot until the next fetch.
                   shownRows_ = screenViewModel_->rows();
                   const auto count = shownRows_.size();
                   // Phones hide the add button only at a count of exactly 5, so 4 or 6 rows leave
                   // it shown. E-mail hides it at any count above 4, such as 5 or 6.
                   addButton()->setHidden(kind_ == UpdateContactKind::phone ? count == 5 : count > 4);
                   tableView()->reloadData();
                 },
                 [this](const VerifiedContactsOutput::DefaultChangedSuccessfully&) { showUpdateSuccessPopup(); },
                 [this](const VerifiedContactsOutput::DeletedChangedSuccessfully&) { showUpdateSuccessPopup(); },
                 [](const VerifiedContactsOutput::ApprovedSuccessfully&) {},
             },
             output);
}

int UpdateContactListScreen::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(shownRows_.size());
}

// Cells differ by kind: phone cells get the mobile icon and the phone item type, e-mail cells the
// mail icon and isEnglish set.
std::shared_ptr<ui::UITableViewCell> UpdateContactListScreen::cellForRowAt(ui::UITableView& table,
                                                                           ui::IndexPath indexPath) {
  const bool phone = kind_ == UpdateContactKind::phone;
  std::weak_ptr<UpdateContactListScreen> weak = sharedAs<UpdateContactListScreen>();
  return contact_steps::contactCell(
      table, indexPath, shownRows_,
      [phone](UserDataItemView& cell) {
        if (auto icon = cell.itemImage.lock()) {
          icon->image = platform::graphics::UIImage::named(phone ? "mobileIcon" : "mailIcon", frameworkBundle().get());
        }
        if (phone) {
          cell.itemType = UserDataItemType::phone;
        } else {
          cell.isEnglish = true;
        }
      },
      [weak](const VerifiedContactsViewModel::Input& input) {
        // Cell actions, such as make-default or delete, reach the view model through the same
        // input subject; the weak capture drops them once the screen is gone.
        if (auto self = weak.lock()) self->input_.send(input);
      });
}

void UpdateContactListScreen::addAction() {
  // Add is ignored while a request is in flight.
  if (screenViewModel_->isRequestInFlight()) return;
  const bool phone = kind_ == UpdateContactKind::phone;
  // The phone list opens the mobile storyboard's add scene, the e-mail list the e-mail
  // storyboard's.
  auto storyboard = phone ? updateMobileVerificationStoryboard() : updateEmailVerificationStoryboard();
  const char* scene = phone ? "UpdateAddMobileNumberViewController" : "UpdateAddEmailViewController";
  // Without the add screen the applicant is told so rather than left on a dead button.
  if (!storyboard->hasScene(scene)) return showError(std::make_shared<UnExpectedError>("unExpectedError"));
  // The scene is known to be registered, so instantiation happens only after the check above.
  contact_steps::pushAfterRunningTransition(sharedAs<ui::UIViewController>(),
                                            storyboard->instantiateViewController(scene));
}

// Exit does not check for a request in flight, unlike add and the add screens' skip.
void UpdateContactListScreen::exitAction() { popToUpdateFeatureSteps(*this); }

// Phone

UpdateManageMobileNumbersViewController::UpdateManageMobileNumbersViewController()
    : UpdateContactListScreen(UpdateContactKind::phone, [] {
        auto& registry = DIContainer::shared();
        auto list = registry.resolve<UpdateGetVerifiedPhonesUseCase>("UpdateGetVerifiedPhonesUseCase");
        auto makeDefault = registry.resolve<UpdateSetDefaultPhoneUseCase>("UpdateSetDefaultPhoneUseCase");
        auto remove = registry.resolve<UpdateDeletePhoneUseCase>("UpdateDeletePhoneUseCase");
        // Each phone becomes a row of its number and default flag. Make-default and remove send a
        // row's value as the phone number.
        return std::make_shared<UpdateContactListViewModel>(
            [list] {
              return list->execute({}).map([](const std::vector<VerifiedPhone>& phones) {
                std::vector<ContactRow> rows;
                for (const auto& phone : phones) rows.push_back({phone.phoneNumber, phone.isDefault});
                return rows;
              });
            },
            [makeDefault](const std::string& value) { return makeDefault->execute({.phoneNumber = value}); },
            [remove](const std::string& value) { return remove->execute({.phoneNumber = value}); });
      }()) {}

void UpdateManageMobileNumbersViewController::loadView() {
  // Built in code from the screen width: on a 375-point-wide screen the table is 343 wide at x 16,
  // and both buttons are 327 wide at x 24.
  const auto width = ui::UIScreen::bounds().size.width;
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  auto table = named<ui::UITableView>("phonesTableView", ui::CGRect{16, 120, width - 32, 460});
  auto add = named<ui::UIButton>("approveButton", ui::UIButtonType::system, ui::CGRect{24, 640, width - 48, 48});
  // The view named "addPhoneButton" is the lower button and is stored in addPhoneButton; the upper
  // one, named "approveButton", is stored in approveButton.
  auto exit = named<ui::UIButton>("addPhoneButton", ui::UIButtonType::system, ui::CGRect{24, 700, width - 48, 44});
  addSubviews(*root, {table, add, exit});
  phonesTableView = table;
  approveButton = add;
  addPhoneButton = exit;
  setView(root);
}

// E-mail

UpdateManageEmailsViewController::UpdateManageEmailsViewController()
    : UpdateContactListScreen(UpdateContactKind::email, [] {
        auto& registry = DIContainer::shared();
        auto list = registry.resolve<UpdateGetVerifiedEmailsUseCase>("UpdateGetVerifiedEmailsUseCase");
        auto makeDefault = registry.resolve<UpdateSetDefaultEmailUseCase>("UpdateSetDefaultEmailUseCase");
        auto remove = registry.resolve<UpdateDeleteEmailUseCase>("UpdateDeleteEmailUseCase");
        // Each e-mail becomes a row of its address and default flag. Make-default and remove send
        // a row's value as the e-mail.
        return std::make_shared<UpdateContactListViewModel>(
            [list] {
              return list->execute({}).map([](const std::vector<VerifiedEmail>& emails) {
                std::vector<ContactRow> rows;
                for (const auto& email : emails) rows.push_back({email.email, email.isDefault});
                return rows;
              });
            },
            [makeDefault](const std::string& value) { return makeDefault->execute({.email = value}); },
            [remove](const std::string& value) { return remove->execute({.email = value}); });
      }()) {}

void UpdateManageEmailsViewController::loadView() {
  const auto width = ui::UIScreen::bounds().size.width;
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  // Same frames as the phone list: table at y 120, 460 high; buttons at y 640 and 700.
  auto table = named<ui::UITableView>("emailsTableView", ui::CGRect{16, 120, width - 32, 460});
  auto add = named<ui::UIButton>("addEmailButton", ui::UIButtonType::system, ui::CGRect{24, 640, width - 48, 48});
  // Here the lower button is named and stored as approveButton, and the upper one as
  // addEmailButton.
  auto exit = named<ui::UIButton>("approveButton", ui::UIButtonType::system, ui::CGRect{24, 700, width - 48, 44});
  addSubviews(*root, {table, add, exit});
  emailsTableView = table;
  addEmailButton = add;
  approveButton = exit;
  setView(root);
}

void registerUpdateContactListScenes() {
  const auto bundle = frameworkBundle();
  // Without the framework bundle neither list scene is registered.
  if (!bundle) return;
  // Each list goes into the storyboard of its kind, the same storyboards addAction looks up for
  // the add scenes.
  ui::UIStoryboard::registerScene(kUpdateMobileVerificationStoryboardName, bundle.get(),
                                  "UpdateManageMobileNumbersViewController",
                                  [] { return std::make_shared<UpdateManageMobileNumbersViewController>(); });
  ui::UIStoryboard::registerScene(kUpdateEmailVerificationStoryboardName, bundle.get(),
                                  "UpdateManageEmailsViewController",
                                  [] { return std::make_shared<UpdateManageEmailsViewController>(); });
}

}  // namespace talvex
