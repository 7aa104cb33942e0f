/*
 * Builds the verified e-mail list screen on top of the shared verified-contacts screen. The view
 * model gets its four use cases from the registry, the table and two buttons are laid out in code,
 * and the e-mail specifics the base asks for are filled in: the add-button title, the cell icon
 * and the push to the add screen. The base reads the outlets back through addButton() and
 * tableView().
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/manage_emails_view_controller.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// Each use case is resolved once, when the controller is built, and the view model shares the
// app-wide configurations instance.
ManageEmailsViewController::ManageEmailsViewController()
    : VerifiedContactsScreen(std::make_shared<ManageEmailsViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<ApproveEmailsUseCase>("ApproveEmailsUseCase"),
          DIContainer::shared().resolve<GetVerifiedEmailsUseCase>("GetVerifiedEmailsUseCase"),
          DIContainer::shared().resolve<SetDefaultEmailUseCase>("SetDefaultEmailUseCase"),
          DIContainer::shared().resolve<DeleteEmailUseCase>("DeleteEmailUseCase"))) {}

void ManageEmailsViewController::loadView() {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = std::make_shared<ui::UIView>(screen);
  // The frames are fixed. The table spans the screen width less 16 points on each side, e.g. 343
  // points on a 375-point screen.
  auto table = named<ui::UITableView>("emailsTableView", ui::CGRect{16, 180, width - 32, 400});
  auto add = named<ui::UIButton>("addEmailButton", ui::UIButtonType::system, ui::CGRect{24, 590, width - 48, 40});
  auto approve = named<CustomButton>("approveButton", ui::CGRect{24, 700, width - 48, 48});
  addSubviews(*root, {table, add, approve});
  emailsTableView = table;
  addEmailButton = add;
  approveButton = approve;
  setView(root);
}

std::string ManageEmailsViewController::addButtonTitle() const { return texts::addMail(); }

void ManageEmailsViewController::styleCell(UserDataItemView& cell) const {
  // The icon is set only while the cell's image view still exists; the English flag is set either
  // way.
  if (auto icon = cell.itemImage.lock())
    icon->image = platform::graphics::UIImage::named("mailIcon", frameworkBundle().get());
  cell.isEnglish = true;
}

void ManageEmailsViewController::pushAddScreen() {
  // If the cast fails, for example because another type is registered under that identifier,
  // nothing is pushed. Otherwise the flag marks the add screen as opened from this list before it
  // is pushed.
  auto add = std::dynamic_pointer_cast<AddEmailViewController>(
      emailVerificationStoryboard()->instantiateViewController("AddEmailViewController"));
  if (!add) return;
  add->isAddAnotherEmail = true;
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), add);
}

}  // namespace talvex
