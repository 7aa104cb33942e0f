/*
 * Turns a request's kind and case into what the pipeline sends. The kind chooses the base path and
 * the key the value goes under, and the case chooses the path suffix, the body and the query.
 */
#include "TalvexFramework/flows/update/items/update_contact_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

namespace {

const char* basePath(UpdateContactKind kind) {
  return kind == UpdateContactKind::phone ? "/update/UpdatePhoneInfo" : "/update/UpdateEmailInfo";
}

const char* valueKey(UpdateContactKind kind) { return kind == UpdateContactKind::phone ? "phoneNumber" : "email"; }

}  // namespace

// The suffix depends only on the case, except for the list, whose name follows the kind. An e-mail
// GetList gives "/update/UpdateEmailInfo/GetApplicantEmails", and a phone MakeDefault gives
// "/update/UpdatePhoneInfo/MakeDefault".
std::string UpdateContactRequest::path() const {
  const char* list = kind_ == UpdateContactKind::phone ? "/GetApplicantPhones" : "/GetApplicantEmails";
  return basePath(kind_) + std::visit(Overloaded{
                                          [](const Add&) { return std::string("/Add"); },
                                          [](const SendOtp&) { return std::string("/SendOTP"); },
                                          [](const ValidateOtp&) { return std::string("/ValidateOTP"); },
                                          [](const MakeDefault&) { return std::string("/MakeDefault"); },
                                          [](const Archive&) { return std::string("/Archieve"); },
                                          [list](const GetList&) { return std::string(list); },
                                      },
                                      case_);
}

RequestParameters UpdateContactRequest::parameters() const {
  const char* key = valueKey(kind_);
  // ValidateOtp sends the body its request model built, so optional keys such as "oldEmail" appear
  // only when set; SendOtp and GetList send no body.
  return std::visit(Overloaded{
                        [this, key](const Add& add) -> RequestParameters {
                          // A phone add also sends the calling code under "code"; an e-mail add
                          // ignores countryCode, which its factory leaves empty.
                          if (kind_ == UpdateContactKind::phone) {
                            return Parameters{{"code", add.countryCode}, {"phoneNumber", add.value}};
                          }
                          return Parameters{{key, add.value}};
                        },
                        [](const SendOtp&) -> RequestParameters { return std::monostate{}; },
                        [](const ValidateOtp& check) -> RequestParameters { return check.body; },
                        [key](const MakeDefault& entry) -> RequestParameters { return Parameters{{key, entry.value}}; },
                        [key](const Archive& entry) -> RequestParameters { return Parameters{{key, entry.value}}; },
                        [](const GetList&) -> RequestParameters { return std::monostate{}; },
                    },
                    case_);
}

QueryItems UpdateContactRequest::queryItems() const {
  // Only SendOtp puts anything in the query: id 42 becomes "id=42", and every other case has an
  // empty query.
  if (const auto* send = std::get_if<SendOtp>(&case_)) return QueryItems{{"id", std::to_string(send->id)}};
  return {};
}

}  // namespace talvex
