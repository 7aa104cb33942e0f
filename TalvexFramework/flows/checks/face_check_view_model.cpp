/*
 * Uploads the captured image through the flow's checkFace request and publishes
 * ImageAuthenticatedSuccessfully on success. An image that arrives while beginRequest refuses is
 * dropped.
 */
#include "TalvexFramework/flows/checks/face_check_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void FaceCheckViewModel::handle(const Input& input) {
  if (!beginRequest()) return;
  // SendImage is the input variant's only case, so std::get cannot fail.
  sendCheck<EmptyResponseModel>(checkFace(std::get<FaceCheckInput::SendImage>(input).image),
                                [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
                                  self->publish(FaceCheckOutput::ImageAuthenticatedSuccessfully{});
                                });
}

}  // namespace talvex
