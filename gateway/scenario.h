// A scenario replaces the gateway's replies route by route.
//
// Scenario file (JSON):
//   {
//     "requireToken": true,                       // optional; false turns the "Authorization" check off
//     "routes": {
//       "/Auth/GenerateOnboardingSessionToken": {"status": 200, "body": {"token": "abc"}},
//       "/onboarding/Request/GetCurrentStep": {"replies": [{"body": {...}}, {"status": 500}]},
//       "/Applicant/GetApplicantId": {"drop": true},
//       "/Configuration/GetStepsConfiguration": {"delayMs": 300, "body": []},
//       "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"raw": "not json", "contentType": "text/plain"},
//       "/forget/ForgetRequest/Initialize/*": {"status": 204},
//       "/onboarding/TermsAndConditionFile/GetTemplateById/*": {"file": "not a PDF"}
//     }
//   }
// A route key is the path below the port's base path ("/api/v1", "/SecureOnBoarding/api/v1" or,
// for the national-ID photo, "/OnBoarding/api/v1"); a key ending in "*" matches every route that
// starts with the text before it. A route holds one reply, or "replies": one per call, the last
// one repeating, and may say "requireToken". A reply has "status" (default 200), then either "body" (any JSON: sent
// plain on the plain port and as the {"Data": …} envelope on the encrypted one) or "raw" (text sent as it stands on
// both ports), "rawBase64" (bytes, such as a picture, given as Base64 and sent as they stand) or "file" (a
// document's bytes, as text: sent as they stand on the plain port and as the envelope of their Base64 text on the
// encrypted one, as the gateway serves downloads), none of them for an empty body; "repeat" (with "raw" or
// "rawBase64": the bytes that many times over, at most 32 MiB, for a large body); "contentType", "delayMs" (wait
// before replying) and "drop" (close the
// connection without a reply).
#ifndef GATEWAY_SCENARIO_H_
#define GATEWAY_SCENARIO_H_

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex::gateway {

struct ScriptedReply {
  int status = 200;
  // JSON text of "body": enveloped on the encrypted port.
  std::optional<std::string> jsonBody;
  // Text of "raw": never enveloped.
  std::optional<std::string> rawBody;
  // Bytes of "file": plain on the plain port, the envelope of their Base64 text on the encrypted one.
  std::optional<std::string> fileBody;
  std::optional<std::string> contentType;
  std::chrono::milliseconds delay{0};
  bool drop = false;
};

struct RouteScript {
  // Never empty: one reply per call, the last one repeating.
  std::vector<ScriptedReply> replies;
  // "requireToken" of the route: whether "Authorization" must carry a token that the gateway
  // handed out. Unset: the gateway's own rule for a route it knows, required for any other route.
  std::optional<bool> requireToken;
};

// The largest scenario file read: the shipped ones take a few kilobytes, and a large body is
// written with "repeat" rather than spelt out.
inline constexpr std::uintmax_t kMaxScenarioFileSize = 16u << 20;

struct Scenario {
  bool requireToken = true;
  std::map<std::string, RouteScript, std::less<>> routes;

  // Parses a scenario document; on failure returns nullopt and, when `error` is given, says why.
  static std::optional<Scenario> fromJsonText(std::string_view text, std::string* error = nullptr);
  // The same for the scenario file `file`, a regular file read up to kMaxScenarioFileSize bytes
  // whatever size it reports; a longer one is refused.
  static std::optional<Scenario> fromFile(const std::filesystem::path& file, std::string* error = nullptr);

  // The script for `route`: an exact key first, else the longest matching "prefix*" key.
  const RouteScript* find(std::string_view route) const;
};

}  // namespace talvex::gateway

#endif  // GATEWAY_SCENARIO_H_
