/*
 * Fills the registry for the face-liveness step in two layers: the repository is built over the
 * request manager, then the three use cases are built over that repository.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/register_face_recognition_dependencies.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_repository.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"

namespace talvex {

void registerFaceRecognitionDependencies() {
  auto& container = DIContainer::shared();
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<FaceRecognitionRepository, FaceRecognitionRepositoryImpl>("FaceRecognitionRepository");
  // The use cases are registered over the name "FaceRecognitionRepository" added just above, so
  // the two names must stay identical.
  RegistrationsOver<FaceRecognitionRepository>(container, "FaceRecognitionRepository")
      .add<SubmitFaceImageUseCase>("SubmitFaceImageUseCase")
      .add<ApproveFaceImageUseCase>("ApproveFaceImageUseCase")
      .add<SubmitLivenessVideoUseCase>("SubmitLivenessVideoUseCase");
}

}  // namespace talvex
