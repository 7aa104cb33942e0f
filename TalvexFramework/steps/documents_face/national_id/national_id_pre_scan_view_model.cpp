/*
 * Uploads the captured front side through the injected call and turns the gateway's reply into
 * either one output or one refusal. A success writes the shared customer id, the global customer
 * record and the "facePhoto" key before publishing, so subscribers find them already set. A
 * refusal becomes a ScanError. A "10103" reply whose message yields an id first stores that id
 * under mutex_, so the screen's exit path can read it.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_model.h"

#include <vector>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/foundation/unicode.h"
#include "platform/foundation/user_defaults.h"

namespace talvex {

namespace {

constexpr const char* kFacePhotoKey = "facePhoto";
constexpr const char* kAlreadyRegisteredCode = "10103";

}  // namespace

std::optional<std::string> applicantIdOfAlreadyRegistered(std::string_view message) {
  std::string_view first;
  std::size_t start = 0;
  // The "<=" bound lets the part after a trailing comma be tried too. Empty parts are skipped:
  // ",,ab12" yields "ab12", while "" or "," yields nullopt.
  while (start <= message.size()) {
    std::size_t end = message.find(',', start);
    if (end == std::string_view::npos) end = message.size();
    if (end > start) {
      first = message.substr(start, end - start);
      break;
    }
    start = end + 1;
  }
  if (first.empty()) return std::nullopt;
  // Working in code points judges multibyte characters whole rather than byte by byte.
  std::u32string points = platform::foundation::codePoints(first);
  // The scan runs from the end back to the first non-numeric code point. "ABC123" gives "123",
  // "ABC" gives an empty but present string, and an all-numeric "123" falls through to nullopt.
  for (std::size_t i = points.size(); i-- > 0;) {
    if (!platform::foundation::isNumeric(points[i])) return platform::foundation::toUtf8(points.substr(i + 1));
  }
  return std::nullopt;
}

void storeCustomerRecord(const UploadNationalIdImageResponseModel& reply) {
  // With no record in the reply, the global record is cleared rather than left as an earlier one.
  Globales::shared().setCustomerData(reply.customerData ? std::make_shared<const CustomerDataModel>(*reply.customerData)
                                                        : nullptr);
  auto& defaults = platform::foundation::UserDefaults::standard();
  if (reply.customerData && reply.customerData->photo) {
    defaults.setString(*reply.customerData->photo, kFacePhotoKey);
  } else {
    // Removing the key keeps an earlier reply's photo from staying behind.
    defaults.removeObject(kFacePhotoKey);
  }
}

std::optional<std::string> NationalIdPreScanViewModel::applicantId() const {
  // The id is written on the URL session's queue and read on the main queue, hence the lock.
  std::lock_guard lock(mutex_);
  return applicantId_;
}

void NationalIdPreScanViewModel::handle(const NationalIdPreScanInput::Value& input) {
  // The input variant has a single alternative, so std::get cannot throw.
  const auto& send = std::get<NationalIdPreScanInput::SendImage>(input);
  uploadFrontImage(send.imagePath, send.customerId);
}

void NationalIdPreScanViewModel::uploadFrontImage(const std::string& imagePath,
                                                  const std::optional<std::string>& customerId) {
  // When beginRequest refuses, nothing is sent and no output or error follows.
  if (!beginRequest()) return;
  // Built from shared_from_this, so the view model must already be owned by a shared_ptr; the
  // reply closure reaches the view model through the hold.
  RequestHold<NationalIdPreScanViewModel> hold(InputOutputViewModel::shared_from_this());
  uploadFrontImageUseCase_->execute({customerId, imagePath})
      .sink(requestEnd(),
            [hold](const UploadNationalIdImageResponseModel& reply) { hold->handleUploadResponse(reply); })
      .store(cancellables_);
}

void NationalIdPreScanViewModel::handleUploadResponse(const UploadNationalIdImageResponseModel& reply) {
  // Only an explicit true counts as success; anything else takes the failure path.
  if (reply.isSuccess == true) {
    customerSharedData_->setCustomerId(reply.customerData ? reply.customerData->customerID : std::nullopt);
    storeCustomerRecord(reply);
    publish(NationalIdPreScanOutput::ImageUploadedSuccessfully{reply});
    return;
  }
  if (reply.errorCode == kAlreadyRegisteredCode && reply.message) {
    if (auto id = applicantIdOfAlreadyRegistered(*reply.message)) {
      {
        std::lock_guard lock(mutex_);
        // The id is stored before the refusal is raised, because the refusal leads to the exit
        // path that reads applicantId().
        applicantId_ = *id;
      }
      refuseRequest(std::make_shared<ScanError>(localized("nationalIdAlreadyExist")));
      return;
    }
  }
  // This path also takes "10103" replies whose message yields no id; a missing message gives a
  // ScanError with empty text.
  refuseRequest(std::make_shared<ScanError>(reply.message.value_or("")));
}

}  // namespace talvex
