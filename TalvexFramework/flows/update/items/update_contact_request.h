// The server calls of the update flow's phone and e-mail items: list, add, send a code for a new
// entry, check it, make an entry the default and delete it. UpdateMobileVerificationRequest sends
// them below "/update/UpdatePhoneInfo" with the value under "phoneNumber" (and the country's calling
// code under "code" when adding), UpdateEmailVerificationRequest below "/update/UpdateEmailInfo"
// with the value under "email". A case with a payload is a POST, the list a GET.
//
//   UpdateMobileVerificationRequest::sendOtp(7)   // POST "/update/UpdatePhoneInfo/SendOTP?id=7", no body
//   UpdateEmailVerificationRequest::validateOtp({.otp = "123456", .id = 7})
//     // POST "/update/UpdateEmailInfo/ValidateOTP" {"otp": "123456", "id": 7}
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REQUEST_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REQUEST_H_

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

// The code check of a new phone number; "oldPhoneNumber" only when set.
struct ValidateUpdatePhoneOtpRequestModel {
  std::string otp;
  std::int64_t id = 0;
  std::optional<std::string> oldPhoneNumber = std::nullopt;

  Parameters parameters() const {
    Parameters body{{"otp", otp}, {"id", id}};
    if (oldPhoneNumber) body.emplace("oldPhoneNumber", *oldPhoneNumber);
    return body;
  }
};

// The code check of a new e-mail address; "oldEmail" only when set.
struct ValidateUpdateEmailOtpRequestModel {
  std::string otp;
  std::int64_t id = 0;
  std::optional<std::string> oldEmail = std::nullopt;

  Parameters parameters() const {
    Parameters body{{"otp", otp}, {"id", id}};
    if (oldEmail) body.emplace("oldEmail", *oldEmail);
    return body;
  }
};

// Which of the two contact items a call belongs to.
enum class UpdateContactKind { phone, email };

class UpdateContactRequest : public RequestProtocol {
 public:
  struct Add {
    std::string countryCode;
    std::string value;
  };
  struct SendOtp {
    std::int64_t id = 0;
  };
  struct ValidateOtp {
    Parameters body;
  };
  struct MakeDefault {
    std::string value;
  };
  struct Archive {
    std::string value;
  };
  struct GetList {};
  using Case = std::variant<Add, SendOtp, ValidateOtp, MakeDefault, Archive, GetList>;

  UpdateContactKind kind() const { return kind_; }
  const Case& value() const { return case_; }

  std::string path() const override;
  bool isPost() const override { return !std::holds_alternative<GetList>(case_); }
  RequestParameters parameters() const override;
  QueryItems queryItems() const override;

 protected:
  UpdateContactRequest(UpdateContactKind kind, Case value) : kind_(kind), case_(std::move(value)) {}

 private:
  UpdateContactKind kind_;
  Case case_;
};

class UpdateMobileVerificationRequest final : public UpdateContactRequest {
 public:
  static UpdateMobileVerificationRequest add(std::string countryCode, std::string phoneNumber) {
    return UpdateMobileVerificationRequest(Add{std::move(countryCode), std::move(phoneNumber)});
  }
  static UpdateMobileVerificationRequest sendOtp(std::int64_t id) {
    return UpdateMobileVerificationRequest(SendOtp{id});
  }
  static UpdateMobileVerificationRequest validateOtp(const ValidateUpdatePhoneOtpRequestModel& requestModel) {
    return UpdateMobileVerificationRequest(ValidateOtp{requestModel.parameters()});
  }
  static UpdateMobileVerificationRequest makeDefault(std::string phoneNumber) {
    return UpdateMobileVerificationRequest(MakeDefault{std::move(phoneNumber)});
  }
  static UpdateMobileVerificationRequest archive(std::string phoneNumber) {
    return UpdateMobileVerificationRequest(Archive{std::move(phoneNumber)});
  }
  static UpdateMobileVerificationRequest getApplicantPhones() { return UpdateMobileVerificationRequest(GetList{}); }

 private:
  explicit UpdateMobileVerificationRequest(Case value)
      : UpdateContactRequest(UpdateContactKind::phone, std::move(value)) {}
};

class UpdateEmailVerificationRequest final : public UpdateContactRequest {
 public:
  static UpdateEmailVerificationRequest add(std::string email) {
    return UpdateEmailVerificationRequest(Add{"", std::move(email)});
  }
  static UpdateEmailVerificationRequest sendOtp(std::int64_t id) { return UpdateEmailVerificationRequest(SendOtp{id}); }
  static UpdateEmailVerificationRequest validateOtp(const ValidateUpdateEmailOtpRequestModel& requestModel) {
    return UpdateEmailVerificationRequest(ValidateOtp{requestModel.parameters()});
  }
  static UpdateEmailVerificationRequest makeDefault(std::string email) {
    return UpdateEmailVerificationRequest(MakeDefault{std::move(email)});
  }
  static UpdateEmailVerificationRequest archive(std::string email) {
    return UpdateEmailVerificationRequest(Archive{std::move(email)});
  }
  static UpdateEmailVerificationRequest getApplicantEmails() { return UpdateEmailVerificationRequest(GetList{}); }

 private:
  explicit UpdateEmailVerificationRequest(Case value)
      : UpdateContactRequest(UpdateContactKind::email, std::move(value)) {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REQUEST_H_
