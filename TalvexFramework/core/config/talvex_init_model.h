// The host's configuration record for one session.
//
// The host fills Arguments (designated initializers) and builds the record, which
// validates the values and throws platform::NSError on the first failed check: the
// error's domain is the message and its code is -1.
//
//   talvex::TalvexInitModel model({.tenantId = "tenant",
//                                  .tenantSecret = "secret",
//                                  .localizationCode = talvex::LocalizationEnum::en,
//                                  .talvexCallBack = listener,
//                                  .talvexMode = talvex::TalvexMode::onboarding,
//                                  .isEgyptionNationalId = true});
//
// A value type: copies are independent. The host can only read it; the framework keeps
// one copy in Globales and changes nothing in it but the request id.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_INIT_MODEL_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_INIT_MODEL_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/config/internal_environment.h"
#include "TalvexFramework/core/config/required.h"
#include "TalvexFramework/core/config/talvex_callback.h"
#include "TalvexFramework/core/config/talvex_colors.h"
#include "TalvexFramework/core/config/talvex_contract_signature.h"
#include "TalvexFramework/core/config/talvex_enviroment.h"
#include "TalvexFramework/core/config/talvex_forced_document_type.h"
#include "TalvexFramework/core/config/talvex_mode.h"
#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/core/localization/localization_enum.h"
#include "TalvexFramework/core/steps/step_type.h"

namespace talvex {

class Globales;

class TalvexInitModel {
 public:
  // The host's values. The Required members are the ones every host states: leaving one
  // out of the designated initializer does not compile.
  struct Arguments {
    std::string tenantId;
    std::string tenantSecret;
    std::optional<TalvexEnviroment> talvexEnviroment = std::nullopt;
    Required<LocalizationEnum> localizationCode;
    std::shared_ptr<TalvexCallBack> talvexCallBack = nullptr;
    Required<TalvexMode> talvexMode;
    std::optional<bool> skipTutorial = std::nullopt;
    std::shared_ptr<const TalvexColors> talvexColors = nullptr;
    std::optional<std::string> levelOffTrustId = std::nullopt;
    std::optional<std::string> applicantId = std::nullopt;
    std::optional<std::string> correlationId = std::nullopt;
    std::optional<std::vector<TalvexUpdateTypes>> updateSteps = std::nullopt;
    std::optional<std::string> customFontName = std::nullopt;
    Required<bool> isEgyptionNationalId;
    std::optional<TalvexForcedDocumentType> forcedDocumentType = std::nullopt;
    std::optional<std::string> requestId = std::nullopt;
    std::optional<std::int64_t> contractTemplateId = std::nullopt;
    std::optional<std::string> signContarctParam = std::nullopt;
    std::optional<StepType> exitStep = std::nullopt;
  };

  // Checks, in order, stopping at the first failure ("empty" is the empty text only):
  // the tenant id, the tenant secret, then what the mode needs (update: an applicant id;
  // signContarct: an applicant id and a contract template id; authentication: a level
  // of trust, then an applicant id). Throws platform::NSError(message, -1).
  explicit TalvexInitModel(Arguments arguments);

  const std::string& tenantId() const { return tenantId_; }
  const std::string& tenantSecret() const { return tenantSecret_; }
  const std::optional<TalvexEnviroment>& talvexEnviroment() const { return talvexEnviroment_; }
  LocalizationEnum localizationLanguage() const { return localizationLanguage_; }
  const std::shared_ptr<TalvexCallBack>& talvexCallback() const { return talvexCallback_; }
  const std::shared_ptr<const TalvexColors>& talvexColors() const { return talvexColors_; }
  TalvexMode talvexMode() const { return talvexMode_; }
  const std::optional<std::string>& levelOffTrustId() const { return levelOffTrustId_; }
  const std::optional<std::string>& applicantId() const { return applicantId_; }
  const std::optional<std::string>& correlationId() const { return correlationId_; }
  // False when the host left it out.
  bool skipTutorial() const { return skipTutorial_; }
  const std::optional<std::vector<TalvexUpdateTypes>>& updateSteps() const { return updateSteps_; }
  const std::optional<std::string>& customFontName() const { return customFontName_; }
  bool isEgyptionNationalId() const { return isEgyptionNationalId_; }
  const std::optional<TalvexForcedDocumentType>& forceDocumnetType() const { return forceDocumnetType_; }
  // The host's request id until the start-up sequence stores the one the server returns.
  const std::optional<std::string>& requestId() const { return requestId_; }
  const std::optional<std::int64_t>& contractTemplateId() const { return contractTemplateId_; }
  // Always lowRiskVEK.
  const std::optional<TalvexContractSignatureMode>& contractSignatureMode() const { return contractSignatureMode_; }
  // Always applicant.
  const std::optional<TalvexContractSignaturetApproach>& signContarctApproach() const { return signContarctApproach_; }
  // The empty text when the host left it out.
  const std::optional<std::string>& signContarctParam() const { return signContarctParam_; }
  const std::optional<StepType>& exitStep() const { return exitStep_; }
  InternalEnvironment environment() const { return environment_; }

 private:
  friend class Globales;  // writes the request id of its copy

  std::string tenantId_;
  std::string tenantSecret_;
  std::optional<TalvexEnviroment> talvexEnviroment_;
  LocalizationEnum localizationLanguage_;
  std::shared_ptr<TalvexCallBack> talvexCallback_;
  std::shared_ptr<const TalvexColors> talvexColors_;
  TalvexMode talvexMode_;
  std::optional<std::string> levelOffTrustId_;
  std::optional<std::string> applicantId_;
  std::optional<std::string> correlationId_;
  bool skipTutorial_;
  std::optional<std::vector<TalvexUpdateTypes>> updateSteps_;
  std::optional<std::string> customFontName_;
  bool isEgyptionNationalId_;
  std::optional<TalvexForcedDocumentType> forceDocumnetType_;
  std::optional<std::string> requestId_;
  std::optional<std::int64_t> contractTemplateId_;
  std::optional<TalvexContractSignatureMode> contractSignatureMode_;
  std::optional<TalvexContractSignaturetApproach> signContarctApproach_;
  std::optional<std::string> signContarctParam_;
  std::optional<StepType> exitStep_;
  InternalEnvironment environment_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_INIT_MODEL_H_
