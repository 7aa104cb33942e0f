/*
 * Sets up the password form after the base load, and moves the scroll view with the keyboard when
 * that outlet is still alive.
 */
#include "TalvexFramework/flows/credentials/new_password_form.h"

#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"

namespace talvex {

void NewPasswordForm::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setUpPasswordForm();
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

}  // namespace talvex
