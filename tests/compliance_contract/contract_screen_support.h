// What the contract screen tests share: a sign-contract session record (template 12) with a
// listener, and the registry entries of the contract screens over a plain pipeline with a stored
// session token.
#ifndef TESTS_COMPLIANCE_CONTRACT_CONTRACT_SCREEN_SUPPORT_H_
#define TESTS_COMPLIANCE_CONTRACT_CONTRACT_SCREEN_SUPPORT_H_

#include <atomic>
#include <memory>

#include "TalvexFramework/core/config/talvex_callback.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/adapters/request_adapter.h"
#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/api_manager.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_use_cases.h"
#include "platform/net/url_session.h"

namespace talvex::testing {

// Counts the host's success and failure callbacks so tests can check what the host heard. The
// counters are atomic, so reading them never races a callback on another thread.
class ContractListener final : public TalvexCallBack {
 public:
  void talvexDidSucceed(const TalvexSuccessModel&) override { ++succeeded; }
  void talvexDidFail(const TalvexErrorModel&) override { ++failed; }
  // Request setup notices are ignored.
  void didInitializeRequest(const std::string&) override {}
  std::atomic<int> succeeded{0}, failed{0};
};

// Stores the record and registers the session's downloads, the repository and the five use cases,
// and the contract scenes. The gateway must be running.
inline void startContractSession(std::shared_ptr<TalvexCallBack> listener) {
  // The record uses sign-contract mode with template 12, the same id the repository below is built
  // with. This is why the screen tests expect file names such as VekContarct12Section3.pdf.
  Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                         .tenantSecret = "secret",
                                                         .localizationCode = LocalizationEnum::en,
                                                         .talvexCallBack = std::move(listener),
                                                         .talvexMode = TalvexMode::signContarct,
                                                         .applicantId = "app-7",
                                                         .isEgyptionNationalId = true,
                                                         .contractTemplateId = 12}));
  // English, so the screens read "Approve", "Sign" and English error texts.
  TalvexLocalizations::shared().setLanguage(LocalizationEnum::en);
  auto tokens = std::make_shared<AccessTokenManager>();
  // A stored token, so each request carries "contract-token" without any login.
  tokens->saveAccessToken({.accessToken = "contract-token"});
  // Plain adapters over a session made with default settings.
  auto manager = APIManager::make(platform::net::URLSession::make({}), std::make_shared<const PlainRequestAdapter>(),
                                  std::make_shared<const PlainResponseAdapter>());
  // One downloads ledger serves both the repository and the registry, so whatever removes session
  // files sees every file the repository noted.
  auto downloads = std::make_shared<ContractDownloads>();
  // Contract id 12, matching the template stored above, is what names the files.
  auto repository =
      std::make_shared<SignContarctRepoImpl>(std::make_shared<RequestManager>(manager, tokens), 12, downloads);
  auto& container = DIContainer::shared();
  // Each entry is keyed by its type's name, and the five use cases share one repository.
  container.registerService<ContractDownloads>(downloads, "ContractDownloads");
  container.registerService<GetVekSignContarctSectionStepsUseCase>(
      std::make_shared<GetVekSignContarctSectionStepsUseCase>(repository), "GetVekSignContarctSectionStepsUseCase");
  container.registerService<GetVekCurrentContarctSectionFileUseCase>(
      std::make_shared<GetVekCurrentContarctSectionFileUseCase>(repository), "GetVekCurrentContarctSectionFileUseCase");
  container.registerService<GetVekWholeContarctFileUseCase>(
      std::make_shared<GetVekWholeContarctFileUseCase>(repository), "GetVekWholeContarctFileUseCase");
  container.registerService<SubmitVekSignOTPUseCase>(std::make_shared<SubmitVekSignOTPUseCase>(repository),
                                                     "SubmitVekSignOTPUseCase");
  container.registerService<SignContarctSendPhoneOtpUseCase>(
      std::make_shared<SignContarctSendPhoneOtpUseCase>(repository), "SignContarctSendPhoneOtpUseCase");
  // The scenes are registered last, once every service is already in the registry.
  registerSignContarctScenes();
}

}  // namespace talvex::testing

#endif  // TESTS_COMPLIANCE_CONTRACT_CONTRACT_SCREEN_SUPPORT_H_
