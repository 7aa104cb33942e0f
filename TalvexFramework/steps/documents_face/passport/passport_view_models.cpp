/*
 * Holds the pre-scan and review view models. Each handle() runs only when beginRequest() allows
 * it. It subscribes a use case with requestEnd() handling completion, stores the subscription in
 * cancellables_, and on an accepted reply writes the stored reply and the shared state before it
 * publishes the output. storePassportRecord is the write both view models share, reaching Globales
 * and user defaults; the pre-scan also sets the shared customer id. Each view model's mutex_
 * guards only its own stored record, which is read from other threads.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_view_models.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/foundation/user_defaults.h"

namespace talvex {

namespace {

constexpr const char* kFacePhotoKey = "facePhoto";

}  // namespace

void storePassportRecord(const std::optional<CustomerDataModel>& record) {
  // The record is copied into a new const object; an absent record clears Globales' customer
  // record.
  Globales::shared().setCustomerData(record ? std::make_shared<const CustomerDataModel>(*record) : nullptr);
  auto& defaults = platform::foundation::UserDefaults::standard();
  if (record && record->photo) {
    defaults.setString(*record->photo, kFacePhotoKey);
  } else {
    defaults.removeObject(kFacePhotoKey);
  }
}

PassportPreScanViewModel::PassportPreScanViewModel(std::optional<TalvexErrorSubject> error,
                                                   std::optional<LoadingSubject> isLoading,
                                                   std::shared_ptr<UploadPassportCall> uploadPassportImageUseCase,
                                                   std::shared_ptr<CustomerSharedData> customerSharedData)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      uploadPassportImageUseCase_(std::move(uploadPassportImageUseCase)),
      customerSharedData_(std::move(customerSharedData)) {}

std::optional<CustomerDataModel> PassportPreScanViewModel::customerData() const {
  std::lock_guard lock(mutex_);
  return customerData_;
}

void PassportPreScanViewModel::handle(const PassportPreScanInput::Value& input) {
  const auto& send = std::get<PassportPreScanInput::SendImage>(input);
  // When beginRequest refuses, the image is dropped and no upload starts.
  if (!beginRequest()) return;
  // The hold is captured by the value closure, so it lives as long as the subscription; the
  // closure still reaches the view model only through weak.
  const RequestHold<PassportPreScanViewModel> hold(InputOutputViewModel::shared_from_this());
  std::weak_ptr<PassportPreScanViewModel> weak = hold.get();
  // The customer id comes from the virtual uploadCustomerId, which is the shared one here.
  uploadPassportImageUseCase_->execute({.customerId = uploadCustomerId(), .image = send.imagePath})
      .sink(requestEnd(),
            [hold, weak](const UploadPassportImageResponseModel& reply) {
              if (auto self = weak.lock()) self->handleUploadResponse(reply);
            })
      .store(cancellables_);
}

void PassportPreScanViewModel::handleUploadResponse(const UploadPassportImageResponseModel& reply) {
  // Both false and a missing isSuccess count as refused; with no message the ServerError's text is
  // empty.
  if (reply.isSuccess != true) {
    refuseRequest(std::make_shared<const ServerError>(reply.message.value_or(std::string())));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Written before keepReading and the output, so any reader reached from the output sees the
    // new record.
    customerData_ = reply.passportData;
  }
  keepReading(reply);
  publish(PassportPreScanOutput::ImageUploadedSuccessfully{reply});
}

std::optional<std::string> PassportPreScanViewModel::uploadCustomerId() const {
  return customerSharedData_->customerId();
}

void PassportPreScanViewModel::keepReading(const UploadPassportImageResponseModel& reply) {
  storePassportRecord(reply.passportData);
  // An accepted reply without passportData clears the shared customer id.
  customerSharedData_->setCustomerId(reply.passportData ? reply.passportData->customerID : std::nullopt);
}

PassportDataViewModel::PassportDataViewModel(std::optional<TalvexErrorSubject> error,
                                             std::optional<LoadingSubject> isLoading,
                                             std::shared_ptr<UploadPassportCall> uploadPassportUseCase,
                                             std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                             std::shared_ptr<ApprovePassportCall> approvePassportUseCase,
                                             std::shared_ptr<CustomerSharedData> customerSharedData)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      uploadPassportUseCase_(std::move(uploadPassportUseCase)),
      configurationViewModel_(std::move(configurationViewModel)),
      approvePassportUseCase_(std::move(approvePassportUseCase)),
      customerSharedData_(std::move(customerSharedData)) {}

std::optional<UploadPassportImageResponseModel> PassportDataViewModel::customerData() const {
  std::lock_guard lock(mutex_);
  return customerData_;
}

void PassportDataViewModel::setCustomerData(std::optional<UploadPassportImageResponseModel> reply) {
  std::lock_guard lock(mutex_);
  customerData_ = std::move(reply);
}

void PassportDataViewModel::handle(const PassportDataInput::Value& input) {
  // Both rescan and approval share this gate, so only one of them runs at a time.
  if (!beginRequest()) return;
  const RequestHold<PassportDataViewModel> hold(InputOutputViewModel::shared_from_this());
  std::visit(
      Overloaded{
          [&](const PassportDataInput::Rescan& rescan) {
            std::weak_ptr<const PassportDataViewModel> weak = hold.get();
            uploadPassportUseCase_->execute({.customerId = rescanCustomerId(), .image = rescan.imagePath})
                .sink(requestEnd([weak](const platform::ErrorPtr& failure) {
                        // Only a TalvexError is the rescan's own failure; a reply that does not
                        // decode stays "unExpectedError".
                        auto error = std::dynamic_pointer_cast<const TalvexError>(failure);
                        auto self = weak.lock();
                        // A failure that is not a TalvexError, or one that arrives after the view
                        // model is gone, goes to shownFailure without passing through
                        // rescanFailure.
                        return error && self ? self->rescanFailure(std::move(error)) : shownFailure(failure);
                      }),
                      [hold](const UploadPassportImageResponseModel& reply) {
                        // A refused rescan becomes a ScanError, unlike the pre-scan's ServerError.
                        if (reply.isSuccess != true) {
                          hold->refuseRequest(std::make_shared<const ScanError>(reply.message.value_or("")));
                          return;
                        }
                        // Order: the stored reply, then the shared record, then the output that
                        // the review reacts to.
                        hold->setCustomerData(reply);
                        hold->keepRescan(reply);
                        hold->publish(PassportDataOutput::DocumentRescanned{});
                      })
                .store(cancellables_);
          },
          [&](const PassportDataInput::ApprovePassport& approve) {
            // The name is forwarded as given, and the use case turns an absent one into the empty
            // text.
            approvePassportUseCase_->execute({.fullNameAR = approve.fullNameAr})
                .sink(requestEnd(),
                      [hold](const EmptyResponseModel&) { hold->publish(PassportDataOutput::ApprovedSuccessfully{}); })
                .store(cancellables_);
          },
      },
      input);
}

std::optional<std::string> PassportDataViewModel::rescanCustomerId() const {
  // The stored record's customer id, else the shared one.
  const auto stored = customerData();
  // For example, a stored reply whose record has customerID "A" gives "A"; with no stored reply or
  // no record, the shared id is used.
  std::optional<std::string> customerId =
      stored && stored->passportData ? stored->passportData->customerID : std::nullopt;
  if (!customerId) customerId = customerSharedData_->customerId();
  return customerId;
}

void PassportDataViewModel::keepRescan(const UploadPassportImageResponseModel& reply) {
  // Unlike the pre-scan's keepReading, this leaves the shared customer id untouched.
  storePassportRecord(reply.passportData);
}

}  // namespace talvex
