/*
 * Defines the face authentication call out of line. imageText turns the captured image's location
 * into the request's image before the repository call.
 */
#include "TalvexFramework/flows/update/hub/update_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"

namespace talvex::update_calls {

platform::reactive::AnyPublisher<EmptyResponseModel> authenticateFace(
    UpdateRerpository& repository, const UpdateAuthenticateFaceUseCaseParams& params) {
  return repository.authenticateFace({.image = imageText(params.image), .updateStep = params.updateStep});
}

}  // namespace talvex::update_calls
