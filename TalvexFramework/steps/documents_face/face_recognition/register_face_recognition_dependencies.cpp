#include "TalvexFramework/steps/documents_face/face_recognition/register_face_recognition_dependencies.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_repository.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"

namespace talvex {

void registerFaceRecognitionDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<FaceRecognitionRepository>(
      std::make_shared<FaceRecognitionRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "FaceRecognitionRepository");
  auto repository = [&container] { return container.resolve<FaceRecognitionRepository>("FaceRecognitionRepository"); };
  container.registerService<SubmitFaceImageUseCase>(std::make_shared<SubmitFaceImageUseCase>(repository()),
                                                    "SubmitFaceImageUseCase");
  container.registerService<ApproveFaceImageUseCase>(std::make_shared<ApproveFaceImageUseCase>(repository()),
                                                     "ApproveFaceImageUseCase");
  container.registerService<SubmitLivenessVideoUseCase>(std::make_shared<SubmitLivenessVideoUseCase>(repository()),
                                                        "SubmitLivenessVideoUseCase");
}

}  // namespace talvex
