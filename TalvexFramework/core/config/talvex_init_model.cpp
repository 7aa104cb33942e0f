/*
 * Builds the session's configuration record from the host's Arguments. validate runs first and
 * throws on the first failed check, so every check reads the values before any of them is moved
 * into a member. Afterwards the constructor copies or moves each value across. It fills in two
 * contract settings itself rather than taking them from the host, and derives the internal
 * environment from the host's environment choice.
 */
#include "TalvexFramework/core/config/talvex_init_model.h"

#include "platform/foundation/error.h"

namespace talvex {

namespace {

// A text made only of spaces is not empty and passes this check.
bool absentOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

[[noreturn]] void fail(const char* message) { throw platform::NSError(message, -1); }

void validate(const TalvexInitModel::Arguments& a) {
  // The tenant checks come before the mode checks, so a missing tenant id is reported even when
  // the mode's own values are also missing.
  if (a.tenantId.empty()) fail("tenant Id cannot be empty");
  if (a.tenantSecret.empty()) fail("tenant secret cannot be empty");
  switch (a.talvexMode.get()) {
    case TalvexMode::update:
      if (absentOrEmpty(a.applicantId)) fail("applicant id should be provided in case of update");
      break;
    case TalvexMode::signContarct:
      // The contract template id is checked only for presence, so a value of 0 passes.
      if (absentOrEmpty(a.applicantId) || !a.contractTemplateId) {
        fail("applicant id and contract Template Id should be provided in case of sign contract");
      }
      break;
    case TalvexMode::authentication:
      if (absentOrEmpty(a.levelOffTrustId)) fail("level of trust should be provided in case of authentication");
      if (absentOrEmpty(a.applicantId)) fail("applicant id should be provided in case of authentication");
      break;
    // onboarding and forget need nothing beyond the tenant id and secret.
    case TalvexMode::onboarding:
    case TalvexMode::forget:
      break;
  }
}

}  // namespace

TalvexInitModel::TalvexInitModel(Arguments a) {
  validate(a);
  tenantId_ = std::move(a.tenantId);
  tenantSecret_ = std::move(a.tenantSecret);
  talvexEnviroment_ = a.talvexEnviroment;
  localizationLanguage_ = a.localizationCode;
  talvexCallback_ = std::move(a.talvexCallBack);
  talvexColors_ = std::move(a.talvexColors);
  talvexMode_ = a.talvexMode;
  levelOffTrustId_ = std::move(a.levelOffTrustId);
  applicantId_ = std::move(a.applicantId);
  correlationId_ = std::move(a.correlationId);
  // An absent skipTutorial becomes false, so the stored field is a plain bool.
  skipTutorial_ = a.skipTutorial.value_or(false);
  updateSteps_ = std::move(a.updateSteps);
  customFontName_ = std::move(a.customFontName);
  isEgyptionNationalId_ = a.isEgyptionNationalId;
  forceDocumnetType_ = a.forcedDocumentType;
  requestId_ = std::move(a.requestId);
  contractTemplateId_ = a.contractTemplateId;
  // Both contract settings are fixed here whatever the host passed; Arguments has no member for
  // either.
  contractSignatureMode_ = TalvexContractSignatureMode::lowRiskVEK;
  signContarctApproach_ = TalvexContractSignaturetApproach::applicant;
  signContarctParam_ = std::move(a.signContarctParam).value_or(std::string());
  exitStep_ = a.exitStep;
  // Derived from the same optional environment stored above, so the two never disagree.
  environment_ = internalEnvironment(a.talvexEnviroment);
}

}  // namespace talvex
