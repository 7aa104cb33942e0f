/*
 * Checks how the framework's error types choose their message. ServerError and AuthError read a
 * JSON failure body or fall back to defaults, UnExpectedError rewrites texts that name
 * ConnectionError, and errorForStatusCode maps a status and body to an error class. Parameterised
 * suites pair each body or status with its expected class and message, and classOf names a class
 * by trying dynamic casts.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/api/status_mapping.h"
#include "TalvexFramework/networking/errors/talvex_error.h"

namespace talvex {
namespace {

// An empty body means none is passed; serverMessage and authMessage are what each class must show
// for it.
struct BodyCase {
  std::optional<std::string> body;
  std::string serverMessage;
  std::string authMessage;
};

class FailureBodyMessage : public ::testing::TestWithParam<BodyCase> {};

TEST_P(FailureBodyMessage, ServerAndAuthErrorsReadTheBodyByTheirRules) {
  const auto& c = GetParam();
  // Stays std::nullopt for a case without a body, otherwise views the case's string, which
  // outlives both constructions.
  std::optional<std::string_view> data;
  if (c.body) data = *c.body;
  EXPECT_EQ(ServerError("unExpectedError", data).message(), c.serverMessage);
  EXPECT_EQ(AuthError("authErrorMessage", data).message(), c.authMessage);
}

// A non-empty error array wins over message even when its first entry is empty, and an empty array
// falls through to message. For an object without usable members ServerError shows
// generalErrorMessage. For wrong member types, non-objects, non-JSON, empty text or invalid UTF-8,
// each class shows the text it was given.
INSTANTIATE_TEST_SUITE_P(
    Bodies, FailureBodyMessage,
    ::testing::Values(BodyCase{std::nullopt, "unExpectedError", "authErrorMessage"},
                      BodyCase{R"({"error":["first","second"],"message":"m"})", "first", "first"},
                      BodyCase{R"({"error":[""],"message":"m"})", "", ""},
                      BodyCase{R"({"error":[],"message":"m"})", "m", "m"}, BodyCase{R"({"message":""})", "", ""},
                      BodyCase{R"({})", "generalErrorMessage", "authErrorMessage"},
                      BodyCase{R"({"error":null,"message":null})", "generalErrorMessage", "authErrorMessage"},
                      BodyCase{R"({"error":[3]})", "unExpectedError", "authErrorMessage"},
                      BodyCase{R"({"error":"text"})", "unExpectedError", "authErrorMessage"},
                      BodyCase{R"({"message":5})", "unExpectedError", "authErrorMessage"},
                      BodyCase{R"(["a"])", "unExpectedError", "authErrorMessage"},
                      BodyCase{"<html>502</html>", "unExpectedError", "authErrorMessage"},
                      BodyCase{"", "unExpectedError", "authErrorMessage"},
                      BodyCase{std::string("{\"message\":\"\xff\"}"), "unExpectedError", "authErrorMessage"}));

TEST(UnExpectedErrorTest, RewritesTextsNamingAConnectionError) {
  // The class name matches anywhere in the text but only with its exact letter case.
  EXPECT_EQ(UnExpectedError("noise ConnectionError noise").message(), "noConnection");
  EXPECT_EQ(UnExpectedError("connectionerror").message(), "connectionerror");
  // A wrapped ConnectionError is described by its class name, never by its message.
  ConnectionError wrapped("noConnection");
  EXPECT_EQ(wrapped.description().find("noConnection"), std::string::npos);
  // The description names ConnectionError, so wrapping it gives noConnection, while a
  // ServerError's description passes through unchanged.
  EXPECT_EQ(UnExpectedError(wrapped.description()).message(), "noConnection");
  EXPECT_EQ(UnExpectedError(ServerError("x").description()).message(), ServerError("x").description());
}

TEST(DataProviderErrorTest, KeepsItsCode) {
  DataProviderError error("denied", 7);
  EXPECT_EQ(error.message(), "denied");
  EXPECT_EQ(error.code(), 7);
}

struct StatusCase {
  int status;
  std::string body;
  std::string expectedClass;
  std::string message;
};

// Casts run in order and the first match wins, so a class deriving from one listed earlier is
// named by the earlier one.
std::string classOf(const std::shared_ptr<const TalvexError>& error) {
  if (std::dynamic_pointer_cast<const AuthError>(error)) return "AuthError";
  if (std::dynamic_pointer_cast<const ServerError>(error)) return "ServerError";
  if (std::dynamic_pointer_cast<const InternalServerError>(error)) return "InternalServerError";
  if (std::dynamic_pointer_cast<const UnExpectedError>(error)) return "UnExpectedError";
  return "other";
}

class StatusMapping : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusMapping, MapsStatusAndBodyToTheErrorClass) {
  const auto& c = GetParam();
  auto error = errorForStatusCode(c.status, c.body);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(classOf(error), c.expectedClass);
  EXPECT_EQ(error->message(), c.message);
}

// In these rows 401 gives AuthError; 400, 422 and 499 give ServerError read from the body; 404
// gives UnExpectedError. 500, 503 and 599 give InternalServerError with unExpectedError whatever
// the body, and 100, 304, 600 and -1 give UnExpectedError.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusMapping,
    ::testing::Values(StatusCase{404, R"({"error":["gone"]})", "UnExpectedError", "unExpectedError"},
                      StatusCase{401, R"({"error":["expired"]})", "AuthError", "expired"},
                      StatusCase{401, "not json", "AuthError", "authErrorMessage"},
                      StatusCase{400, R"({"message":"bad"})", "ServerError", "bad"},
                      StatusCase{400, "{}", "ServerError", "generalErrorMessage"},
                      StatusCase{422, "not json", "ServerError", "unExpectedError"},
                      StatusCase{499, R"({"error":["x"]})", "ServerError", "x"},
                      StatusCase{500, R"({"error":["x"]})", "InternalServerError", "unExpectedError"},
                      StatusCase{503, "", "InternalServerError", "unExpectedError"},
                      StatusCase{599, "", "InternalServerError", "unExpectedError"},
                      StatusCase{304, "", "UnExpectedError", "unExpectedError"},
                      StatusCase{100, "", "UnExpectedError", "unExpectedError"},
                      StatusCase{600, "", "UnExpectedError", "unExpectedError"},
                      StatusCase{-1, "", "UnExpectedError", "unExpectedError"}));

}  // namespace
}  // namespace talvex
