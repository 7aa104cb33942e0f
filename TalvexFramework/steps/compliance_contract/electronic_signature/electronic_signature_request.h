// The electronic-signature step's server calls, choices and records. Both calls carry the session
// token in "Authorization":
//
//   ElectronicSignatureRequest::insertElectronicSignature({.status = 2, .nationalId = "29901011234567"})
//       // POST ".../InsertElectronicSignatureInfo" {"status": 2, "nationalId": "29901011234567"}
//   ElectronicSignatureRequest::checkCurrentRequestNationalId()
//       // GET ".../CurrentRequestHasNationalId" -> true or false (a bare JSON Boolean)
//
// Thread contract: immutable values; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_REQUEST_H_

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

// The applicant's choice; its raw value is the "status" sent.
enum class ESignatureCases { iHaveSignature = 1, applyForSignature = 2, skip = 3 };
inline int rawValue(ESignatureCases choice) { return static_cast<int>(choice); }
inline std::optional<ESignatureCases> eSignatureCaseFromRawValue(std::int64_t raw) {
  if (raw < 1 || raw > 3) return std::nullopt;
  return static_cast<ESignatureCases>(raw);
}

// The data an application may still need.
enum class ESignatureFields { email, nationalId, phoneNumber };

// "status" always; each other key only when present ("" is sent as "").
struct InsertElectronicSignatureUseCaseParams {
  int status = 0;
  std::optional<std::string> nationalId;
  std::optional<std::string> phoneNumber;
  std::optional<std::string> email;
};
struct CheckCurrentRequestNationalIdUseCaseParams {};

class ElectronicSignatureRequest final : public RequestProtocol {
 public:
  struct CheckCurrentRequestNationalId {};
  using Case = std::variant<InsertElectronicSignatureUseCaseParams, CheckCurrentRequestNationalId>;

  static ElectronicSignatureRequest insertElectronicSignature(InsertElectronicSignatureUseCaseParams params) {
    return ElectronicSignatureRequest(std::move(params));
  }
  static ElectronicSignatureRequest checkCurrentRequestNationalId() {
    return ElectronicSignatureRequest(CheckCurrentRequestNationalId{});
  }

  std::string path() const override;
  bool isPost() const override { return std::holds_alternative<InsertElectronicSignatureUseCaseParams>(case_); }
  RequestParameters parameters() const override;

 private:
  explicit ElectronicSignatureRequest(Case c) : case_(std::move(c)) {}
  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_REQUEST_H_
