/*
 * Builds the password item's screen: the nib and bundle go to the shared new-password form, and
 * its view model gets the registry's password submission use case.
 */
#include "TalvexFramework/flows/update/items/update_password_view_controller.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"

namespace talvex {

// The use case is resolved once, when the screen is built, under its own class name.
UpdatePasswordViewController::UpdatePasswordViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : NewPasswordScreen(
          std::move(nibName), std::move(bundle),
          std::make_shared<UpdatePasswordViewModel>(
              DIContainer::shared().resolve<SubmitUpdatePasswordUseCase>("SubmitUpdatePasswordUseCase"))) {}

}  // namespace talvex
