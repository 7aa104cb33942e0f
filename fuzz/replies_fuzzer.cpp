// Feeds arbitrary reply bodies through the reply side of the pipeline: the payload log, the
// environment's response adapter, the status mapping (with the failure-record reading of its
// errors) and the decoding of every record family the framework reads from replies: the start-up
// records, the step lists, the customer record (alone and inside the national-ID and passport
// upload replies), the selfie upload's reply, the authentication records, the phone and e-mail
// steps' country and contact lists (their code replies are acknowledgements), the update mode's
// records (the steps list, the verification method, the code-sending replies, the add replies and
// the question list), the forget mode's steps list and default e-mail, the contract signing's
// version with its sections and its code replies, the terms' template id, the compliance checks'
// answer and the electronic signature's national-ID answer. A first byte with its top bit set
// sends the body through the national-ID photo's decoding instead.
//
// Input layout:
//   byte 0   bit 0: encrypted environment (else local); bit 1: the body is a file;
//            bits 2-7: index into kStatuses
//   byte 1   index into the records of decodeRecord (modulo kRecordCount)
//   rest     the reply body as it came off the wire
//
// The reply step and the decode step are the pipeline's own (api/reply_step.h,
// api/reply_decoder_json.h).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
#include "TalvexFramework/core/steps/internal/step_model_json.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_step_model_json.h"
#include "TalvexFramework/flows/authentication_forget/internal/forget_models_json.h"
#include "TalvexFramework/flows/update/hub/internal/update_models_json.h"
#include "TalvexFramework/flows/update/items/internal/update_contact_models_json.h"
#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/api/payload_log.h"
#include "TalvexFramework/networking/api/reply_step.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"
#include "TalvexFramework/steps/compliance_contract/compliance_check/internal/compliance_check_json.h"
#include "TalvexFramework/steps/compliance_contract/contract/internal/sign_contarct_request_models_json.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/internal/terms_and_conditions_json.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/internal/email_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/internal/mobile_verification_models_json.h"
#include "TalvexFramework/steps/documents_face/face_recognition/document_photo.h"
#include "TalvexFramework/steps/documents_face/face_recognition/internal/face_recognition_request_models_json.h"
#include "TalvexFramework/steps/documents_face/national_id/internal/national_id_request_models_json.h"
#include "TalvexFramework/steps/documents_face/passport/internal/passport_request_models_json.h"

namespace {

using platform::foundation::Data;

// The fuzz corpus's cipher key: 16 characters whose UTF-16LE bytes are the AES-256 key.
// fuzz/make_corpus.sh seals the envelopes of the seed corpus with the same text.
constexpr const char* kFuzzCipherKey = "FuzzCipherKey-16";

constexpr int kStatuses[] = {200, 201, 202, 204, 299, 100, 199, 300, 304, 400, 401, 403,
                             404, 409, 422, 499, 500, 502, 503, 599, 600, 0,   -1,  999};

std::string_view textOf(const Data& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

// Decodes `body` as T with the pipeline's decode step: a failure must carry an error. A value that
// decoded and has an encoding must encode without throwing, and its encoding must decode to the
// same value (records the framework only reads have no encoding).
template <typename T>
void decodeAs(std::string_view body) {
  platform::Result<T> decoded = talvex::decodeReply<T>(body);
  if (!decoded) {
    if (!decoded.error()) std::abort();
    (void)decoded.error()->description();
    return;
  }
  if constexpr (std::is_constructible_v<nlohmann::json, const T&>) {
    nlohmann::json encoded = *decoded;
    const std::string text = encoded.dump();
    if constexpr (std::equality_comparable<T>) {
      platform::Result<T> again = talvex::decodeReply<T>(text);
      if (!again || !(*again == *decoded)) std::abort();
    }
  }
}

constexpr std::uint8_t kRecordCount = 33;

void decodeRecord(std::uint8_t selector, std::string_view body) {
  using namespace talvex;
  switch (selector % kRecordCount) {
    case 0:
      return decodeAs<TokenResponseModel>(body);
    case 1:
      return decodeAs<InitializeRequestResponseModel>(body);
    case 2:
      return decodeAs<std::vector<StepModel>>(body);
    case 3:
      return decodeAs<GetCurrentStepResponseModel>(body);
    case 4:
      return decodeAs<EmptyResponseModel>(body);
    case 5:
      return decodeAs<StringValueResponseModel>(body);
    case 6:
      return decodeAs<BoolValueResponseModel>(body);
    case 7:
      return decodeAs<TalvexResponseModel<std::vector<StepModel>>>(body);
    case 8:
      // The document types of every decoded step.
      if (auto steps = decodeReply<std::vector<StepModel>>(body)) {
        for (const StepModel& step : *steps) (void)step.registrationStepSettingTypes();
      }
      return;
    case 9:
      return decodeAs<CustomerDataModel>(body);
    case 10:
      return decodeAs<std::vector<AuthenticationStepModel>>(body);
    case 11:
      return decodeAs<SecurityQuestionModel>(body);
    case 12:
      return decodeAs<std::vector<CountryModel>>(body);
    case 13:
      return decodeAs<std::vector<VerifiedPhone>>(body);
    case 14:
      return decodeAs<std::vector<VerifiedEmail>>(body);
    case 15:
      return decodeAs<UploadFaceImageResponseModel>(body);
    case 16:
      // The passport upload reply, with the customer record read from the passport.
      return decodeAs<UploadPassportImageResponseModel>(body);
    case 17:
      // The national-ID upload reply, with the customer record read from the card.
      return decodeAs<UploadNationalIdImageResponseModel>(body);
    case 18:
      return decodeAs<std::vector<UpdateStepModel>>(body);
    case 19:
      return decodeAs<UpdateAuthenticationTypeResponseModel>(body);
    case 20:
      return decodeAs<SendUpdateAuthenticationEmailOtpResponseModel>(body);
    case 21:
      return decodeAs<SendUpdateAuthenticationPhoneOtpResponseModel>(body);
    case 22:
      return decodeAs<UpdateAddPhoneNumberResponseModel>(body);
    case 23:
      return decodeAs<UpdateAddEmailResponseModel>(body);
    case 24:
      return decodeAs<std::vector<SecurityQuestionModel>>(body);
    case 25:
      return decodeAs<std::vector<ForgetStepModel>>(body);
    case 26:
      return decodeAs<GetDefaultMailResponseModel>(body);
    case 27:
      return decodeAs<GetVekContarctStepsResponseModel>(body);
    case 28:
      return decodeAs<GetSignContarctPhoneOTPResponseModel>(body);
    case 29:
      return decodeAs<SubmitVekSignOTPResponseModel>(body);
    case 30:
      return decodeAs<GetOrganizationTermsFileIdResponseModel>(body);
    case 31:
      return decodeAs<ComplianceCheckResponseModel>(body);
    default:
      // The electronic signature's "does the request hold a national ID" answer: a bare Boolean.
      return decodeAs<bool>(body);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TALVEX_CIPHER_KEY", kFuzzCipherKey, 1);
  setenv("TALVEX_BUNDLE_DIR", TALVEX_SOURCE_BUNDLE_DIR, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t path = bytes[0];
  const std::uint8_t record = bytes[1];
  const std::string_view body(reinterpret_cast<const char*>(bytes + 2), size - 2);

  static const talvex::PlainResponseAdapter plain;
  static const talvex::EncryptedResponseAdapter encrypted;
  const talvex::ResponseAdapter& adapter = (path & 1) ? static_cast<const talvex::ResponseAdapter&>(encrypted) : plain;
  const bool isFile = (path & 2) != 0;
  const int status = kStatuses[(path >> 2) % std::size(kStatuses)];

  if ((path & 0x80) != 0) {
    // The national-ID photo beside the face result: any status, any bytes; a picture only within
    // the limits.
    const Data photoBytes(body.begin(), body.end());
    if (auto photo = talvex::documentPhotoFromReply(status, photoBytes)) {
      if (status != 200 || photo->pixelWidth() > static_cast<int>(talvex::kMaximumDocumentPhotoSide) ||
          photo->pixelHeight() > static_cast<int>(talvex::kMaximumDocumentPhotoSide)) {
        std::abort();
      }
    }
    return 0;
  }
  if (isFile) {
    // The download path unwraps a file without the status rules.
    std::optional<Data> file = adapter.adapt(body, true);
    if (file && body.empty() && !file->empty()) std::abort();  // an empty body stays empty
    return 0;
  }
  static const std::optional<platform::net::URL> url =
      platform::net::URL::fromString("http://127.0.0.1:4800/api/v1/Auth/GetStepsConfiguration");
  const platform::net::HTTPURLResponse response(*url, status, {});
  // With payload logging on, the reply of this route is logged (secrets redacted) before it is handled.
  (void)talvex::responseLogText(response, body);
  platform::Result<Data> handled = talvex::handleReply(body, &response, adapter);
  if (!handled) {
    if (!handled.error()) std::abort();
    (void)handled.error()->description();
    if (auto talvexError = std::dynamic_pointer_cast<const talvex::TalvexError>(handled.error())) {
      (void)talvexError->message().size();
    }
    return 0;
  }
  if (status < 200 || status > 299) std::abort();  // a failure status never yields a body
  decodeRecord(record, textOf(*handled));
  return 0;
}
