// What every part of gateway_load shares: the clock, sizes, the gateway's routes and how long it
// has to start and stop, and the printing of figures.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace gateway_load {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint64_t kMB = 1000 * 1000;
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::string_view kCipherKey = "0123456789abcdef";
constexpr std::string_view kBase = "/api/v1";
constexpr std::string_view kTokenRoute = "/Auth/GenerateOnboardingSessionToken";
constexpr std::string_view kSecureBase = "/SecureOnBoarding/api/v1";
constexpr std::string_view kTermsRoute = "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo";
constexpr std::string_view kVideoRoute = "/onboarding/BiometricTest/UploadLivenessVideo";
constexpr std::string_view kApplicantRoute = "/Applicant/GetApplicantId";

// Routes that answer 200 to what the checks send them: the payload log (any JSON, with or without a
// token), the national-ID upload (a JSON object with a Base64 "image") and the passport approval,
// which keeps its "fullNameAr" in the session as it is sent.
constexpr std::string_view kPayloadLogRoute = "/Auth/LogPayload";
constexpr std::string_view kFrontImageRoute = "/onboarding/NationalId/UploadFrontImage";
constexpr std::string_view kApprovePassportRoute = "/onboarding/Passport/Approve";

// Whether times are held to their bounds (gateway_load --strict, for a quiet machine). Without it a
// check fails only on what a machine's speed cannot change: statuses, memory peaks and what stays
// resident, nothing lost, every request answered within kPatience. Its times are printed beside
// their bounds either way. Set once, before any check runs.
inline bool strictTimes = false;

// How long a check waits for an answer it counts (and the gateway for its end after SIGTERM): long
// enough for a busy two-core machine. How fast the answer came is a time, held to its bound only
// with --strict.
constexpr auto kPatience = 30s;

// How long the gateway has to print where it listens, and to end after SIGTERM (held with
// --strict; without it the gateway has kPatience, then it is killed and the check fails).
constexpr auto kStartTime = 10s;
constexpr auto kStopTime = 10s;

// How long a connection is watched for its close once its reply is whole.
constexpr auto kCloseWait = kPatience;

// The most of a reply's body kept to look at.
constexpr std::size_t kKeptReplyBytes = 64 * 1024;

inline double megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / kMB; }

inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline std::string printed(const char* format, auto... values) {
  std::array<char, 512> text;
  std::snprintf(text.data(), text.size(), format, values...);
  return text.data();
}

inline std::string mb(std::uint64_t bytes) { return printed("%.0f MB", megabytes(bytes)); }

// Milliseconds left until `deadline` for poll(2): at least 0, at most a minute.
inline int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

struct Endpoint {
  std::string address;
  int port = 0;
};

}  // namespace gateway_load
