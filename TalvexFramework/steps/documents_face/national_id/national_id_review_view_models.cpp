/*
 * Runs the inputs of the front and back national-ID reviews. Each input starts a request only when
 * beginRequest() allows it, and a RequestHold keeps the view model alive inside the reply closure.
 * A refused upload becomes a ScanError. A read upload replaces the stored reply and publishes
 * DocumentRescanned. Approvals publish ApprovedSuccessfully whatever Boolean comes back. The back
 * approval is also gated on an earlier accepted back upload.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_review_view_models.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_model.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void FrontNationalIdDataViewModel::handle(const FrontNationalIdDataInput::Value& input) {
  // When beginRequest() refuses, the input is dropped without sending anything.
  if (!beginRequest()) return;
  RequestHold<FrontNationalIdDataViewModel> hold(InputOutputViewModel::shared_from_this());
  std::visit(Overloaded{
                 [&](const FrontNationalIdDataInput::Rescan& rescan) {
                   // The customer id comes from the currently stored reply, so a rescan uploads
                   // under the record the screen shows; an empty store sends no id.
                   upload_->execute({customerData.customerId(), rescan.imagePath})
                       .sink(requestEnd(),
                             [hold](const UploadNationalIdImageResponseModel& reply) {
                               // Both an absent and a false isSuccess refuse the upload; an absent
                               // message gives a ScanError with empty text.
                               if (reply.isSuccess != true) {
                                 hold->refuseRequest(std::make_shared<ScanError>(reply.message.value_or("")));
                                 return;
                               }
                               // The stored reply is replaced before keepReading and publish, so
                               // whoever reacts to DocumentRescanned already reads the new record.
                               hold->customerData.set(reply);
                               hold->keepReading(reply);
                               hold->publish(ReviewOutput::DocumentRescanned{});
                             })
                       .store(cancellables_);
                 },
                 [&](const FrontNationalIdDataInput::ApproveNationalId& approve) {
                   // The full English name is passed unchanged; the use case splits it into first
                   // and family names.
                   approve_->execute({approve.fullEnName})
                       .sink(requestEnd(), [hold](bool) { hold->publish(ReviewOutput::ApprovedSuccessfully{}); })
                       .store(cancellables_);
                 },
             },
             input);
}

// The default keeps the reply through storeCustomerRecord; subclasses can change what an accepted
// rescan leaves behind.
void FrontNationalIdDataViewModel::keepReading(const UploadNationalIdImageResponseModel& reply) {
  storeCustomerRecord(reply);
}

void BackNationalIdViewModel::handle(const BackNationalIdInput::Value& input) {
  // An approval before any accepted back upload is dropped here, before beginRequest(), so it
  // never starts a request or touches the request state.
  if (std::holds_alternative<BackNationalIdInput::ApproveBackNationalId>(input) && !backUploaded()) return;
  if (!beginRequest()) return;
  RequestHold<BackNationalIdViewModel> hold(
      std::static_pointer_cast<BackNationalIdViewModel>(InputOutputViewModel::shared_from_this()));
  std::visit(Overloaded{
                 [&](const BackNationalIdInput::Scan& scan) {
                   upload_->execute({customerData.customerId(), scan.imagePath})
                       .sink(requestEnd(),
                             [hold, uploaded = backUploaded_](const UploadNationalIdImageResponseModel& reply) {
                               if (reply.isSuccess != true) {
                                 hold->refuseRequest(std::make_shared<ScanError>(reply.message.value_or("")));
                                 return;
                               }
                               hold->customerData.set(reply);
                               // The flag is set only after a read upload, so a refused scan
                               // leaves it unchanged, and an earlier success keeps it true.
                               uploaded->store(true);
                               hold->publish(ReviewOutput::DocumentRescanned{});
                             })
                       .store(cancellables_);
                 },
                 [&](const BackNationalIdInput::ApproveBackNationalId&) {
                   // The back approval carries no parameters.
                   approve_->execute({})
                       .sink(requestEnd(), [hold](bool) { hold->publish(ReviewOutput::ApprovedSuccessfully{}); })
                       .store(cancellables_);
                 },
             },
             input);
}

}  // namespace talvex
