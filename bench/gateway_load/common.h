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
// resident, nothing lost, every request answered (each waited for up to patience()). Its times are
// printed beside their bounds either way. Set once, before any check runs.
inline bool strictTimes = false;

// How long a check waits for what must come: an answer it counts, a close after a refusal, the
// state the gateway says it reached, the gateway's start and its end after SIGTERM. Only a fault
// never comes, and a busy two-core machine may take a while: by default two minutes. With --strict,
// where each time is held to its own bound, 30 s.
inline Clock::duration patience() { return strictTimes ? Clock::duration(30s) : Clock::duration(2min); }

// How soon the gateway prints where it listens, and ends after SIGTERM (times: held with --strict;
// without it the gateway has patience(), then a check fails: one that never starts or never ends).
constexpr auto kStartTime = 10s;
constexpr auto kStopTime = 10s;

// The gateway's time for what it waits for from a client: a connection's first request (over TLS its
// handshake too) and each head, and any 5 s of a body. A request that met it after so long met it
// through this program's pace, not the gateway's.
constexpr auto kGatewayTime = 5s;

// How long a check may take (its budget, held with --strict), and by default the time it is given
// before what it still waits for counts as lost: four times its budget.
inline Clock::duration checkTime(Clock::duration budget) { return strictTimes ? budget : 4 * budget; }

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
