// The document-expiry check of authentication (step kind 6): the national ID or passport is
// captured again when the one on record has expired.
// Built with the nib "NationalIDOrPassportExpirationAuthenticationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_NATIONAL_ID_OR_PASSPORT_EXPIRATION_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_NATIONAL_ID_OR_PASSPORT_EXPIRATION_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class NationalIDOrPassportExpirationAuthenticationViewController : public BaseViewController {
 public:
  // NationalIDOrPassportExpirationAuthenticationViewController("NationalIDOrPassportExpirationAuthenticationViewController",
  // frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_NATIONAL_ID_OR_PASSPORT_EXPIRATION_AUTHENTICATION_VIEW_CONTROLLER_H_
