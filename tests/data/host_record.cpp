// Built by the record's compile checks (tests/CMakeLists.txt): a host's record that leaves out
// the member named by LEAVE_OUT must not compile; with nothing left out it must.
#include "TalvexFramework/core/config/talvex_init_model.h"

talvex::TalvexInitModel::Arguments hostRecord() {
  return {
      .tenantId = "tenant",
      .tenantSecret = "secret",
#if !defined(LEAVE_OUT_localizationCode)
      .localizationCode = talvex::LocalizationEnum::ar,
#endif
#if !defined(LEAVE_OUT_talvexMode)
      .talvexMode = talvex::TalvexMode::onboarding,
#endif
#if !defined(LEAVE_OUT_isEgyptionNationalId)
      .isEgyptionNationalId = false,
#endif
  };
}
