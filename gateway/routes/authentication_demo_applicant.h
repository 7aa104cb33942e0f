// The returning applicant that the gateway's authentication checks know, and the messages with
// which they refuse. Example hosts and tests type these values; they open nothing outside the
// local gateway.
#ifndef GATEWAY_ROUTES_AUTHENTICATION_DEMO_APPLICANT_H_
#define GATEWAY_ROUTES_AUTHENTICATION_DEMO_APPLICANT_H_

namespace talvex::gateway::demo {

inline constexpr const char* kPassword = "Demo@2468";
inline constexpr const char* kOneTimeCode = "246810";
inline constexpr int kQuestionId = 7;
inline constexpr const char* kQuestion = "What was the name of your first school?";
inline constexpr const char* kAnswer = "Nile School";

inline constexpr const char* kWrongPassword = "The password is not correct";
inline constexpr const char* kNoCodeSent = "No code was sent";
inline constexpr const char* kWrongCode = "The code is not correct";
inline constexpr const char* kWrongAnswer = "The answer is not correct";
inline constexpr const char* kOtherDevice = "This is not the registered device";
inline constexpr const char* kLocationOutOfRange = "The location is out of the allowed range";
inline constexpr const char* kFaceNotMatched = "The face does not match";

}  // namespace talvex::gateway::demo

#endif  // GATEWAY_ROUTES_AUTHENTICATION_DEMO_APPLICANT_H_
