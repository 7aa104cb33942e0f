/*
 * Builds the phone version of the verified contacts screen. The constructor resolves the four
 * phone use cases from the registry and hands them, with the app configuration, to the list's view
 * model. loadView lays the views out in code and keeps them through weak outlets, which the base
 * reaches through addButton() and tableView(). The overrides supply the phone wording, the cell
 * icon and type, and the push of the add screen.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/manage_mobile_numbers_view_controller.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// The view model is built before the base, so the screen always has one from construction on.
ManageMobileNumbersViewController::ManageMobileNumbersViewController()
    : VerifiedContactsScreen(std::make_shared<ManageMobilePhonesViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<ApprovePhonesUseCase>("ApprovePhonesUseCase"),
          DIContainer::shared().resolve<GetVerifiedPhonesUseCase>("GetVerifiedPhonesUseCase"),
          DIContainer::shared().resolve<SetDefaultPhoneUseCase>("SetDefaultPhoneUseCase"),
          DIContainer::shared().resolve<DeletePhoneUseCase>("DeletePhoneUseCase"))) {}

void ManageMobileNumbersViewController::loadView() {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = std::make_shared<ui::UIView>(screen);
  // All frames come from the screen width. On a 390-point screen the picture is 100 wide at x 145,
  // so it is centred, and the table and buttons keep side margins of 16, 24 and 24.
  auto picture = named<ui::UIImageView>("imageView", ui::CGRect{width / 2 - 50, 60, 100, 100});
  auto table = named<ui::UITableView>("phonesTableView", ui::CGRect{16, 180, width - 32, 400});
  auto add = named<ui::UIButton>("addPhoneButton", ui::UIButtonType::system, ui::CGRect{24, 590, width - 48, 40});
  auto approve = named<CustomButton>("approveButton", ui::CGRect{24, 700, width - 48, 48});
  addSubviews(*root, {picture, table, add, approve});
  // The outlets are weak, so they are assigned only once the views are subviews of root, which
  // setView then installs.
  imageView = picture;
  phonesTableView = table;
  addPhoneButton = add;
  approveButton = approve;
  setView(root);
}

std::string ManageMobileNumbersViewController::addButtonTitle() const { return texts::addPhone(); }

void ManageMobileNumbersViewController::styleCell(UserDataItemView& cell) const {
  // A cell without an icon view keeps its type but gets no image.
  if (auto icon = cell.itemImage.lock())
    icon->image = platform::graphics::UIImage::named("mobileIcon", frameworkBundle().get());
  cell.itemType = UserDataItemType::phone;
}

void ManageMobileNumbersViewController::pushAddScreen() {
  // The scene is looked up by its storyboard name. A scene that is not an
  // AddMobileNumberViewController makes the tap do nothing.
  auto add = std::dynamic_pointer_cast<AddMobileNumberViewController>(
      mobileVerificationStoryboard()->instantiateViewController("MobileNumberViewController"));
  if (!add) return;
  // Set before the push, so the add screen already has it when it loads.
  add->isAddAnotherPhone = true;
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), add);
}

}  // namespace talvex
