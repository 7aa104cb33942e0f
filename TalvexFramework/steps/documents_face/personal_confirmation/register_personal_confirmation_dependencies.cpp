#include "TalvexFramework/steps/documents_face/personal_confirmation/register_personal_confirmation_dependencies.h"

#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"

namespace talvex {

namespace {

constexpr const char* kNationalIdRepository = "NationalIdRepository";
constexpr const char* kPassportRepository = "PassportRepository";

template <typename UseCaseT, typename Repository>
void registerUseCase(DIContainerProtocol& container, const char* repositoryKey, const char* key) {
  container.registerService<UseCaseT>(std::make_shared<UseCaseT>(container.resolve<Repository>(repositoryKey)), key);
}

}  // namespace

void registerPersonalConfirmationDependencies(DIContainerProtocol& container) {
  container.registerService<NationalIdRepository>(
      std::make_shared<NationalIdRepositoryImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      kNationalIdRepository);
  container.registerService<PassportRepository>(
      std::make_shared<PassportRepositoryImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      kPassportRepository);
  registerUseCase<UploadNationalIdFrontImageUseCase, NationalIdRepository>(container, kNationalIdRepository,
                                                                           "UploadNationalIdFrontImageUseCase");
  registerUseCase<ApproveFrontNationalIdUseCase, NationalIdRepository>(container, kNationalIdRepository,
                                                                       "ApproveFrontNationalIdUseCase");
  registerUseCase<ApproveBackNationalIdUseCase, NationalIdRepository>(container, kNationalIdRepository,
                                                                      "ApproveBackNationalIdUseCase");
  registerUseCase<UploadNationalIdBackImageUseCase, NationalIdRepository>(container, kNationalIdRepository,
                                                                          "UploadNationalIdBackImageUseCase");
  registerUseCase<UploadPassportImageUseCase, PassportRepository>(container, kPassportRepository,
                                                                  "UploadPassportImageUseCase");
  registerUseCase<ApprovePassportUseCase, PassportRepository>(container, kPassportRepository, "ApprovePassportUseCase");
  registerUseCase<SelectPersonaliConfirmationsUseCase, NationalIdRepository>(container, kNationalIdRepository,
                                                                             "SelectPersonaliConfirmationsUseCase");
}

}  // namespace talvex
