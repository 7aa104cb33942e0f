/*
 * Builds the message that each error class stores. ServerError and AuthError read a failure body
 * through FailureResponseModel::decode, UnExpectedError folds any wrapped connection failure into
 * one key, and every class's description is its prefixed class name rather than its message.
 */
#include "TalvexFramework/networking/errors/talvex_error.h"

#include "TalvexFramework/networking/errors/failure_response_model.h"

namespace talvex {

namespace {

// The message of a failure record: its first error entry (even an empty one), else its message
// (even an empty one), else `fallback`.
std::string messageFromBody(std::optional<std::string_view> data, std::string passedIn, const char* undecodable,
                            const char* fallback) {
  if (!data) return passedIn;
  std::optional<FailureResponseModel> failure = FailureResponseModel::decode(*data);
  if (!failure) return undecodable;
  // An empty "error" list falls through to "message": {"error":[],"message":"x"} gives "x", while
  // {"error":[""]} gives "".
  if (failure->error && !failure->error->empty()) return failure->error->front();
  if (failure->message) return *failure->message;
  return fallback;
}

}  // namespace

// className() is virtual, so a subclass object reads "TalvexFramework.ServerError" even through a
// TalvexError reference.
std::string TalvexError::description() const { return "TalvexFramework." + std::string(className()); }

ServerError::ServerError(std::string message, std::optional<std::string_view> data)
    : TalvexError(messageFromBody(data, std::move(message), "unExpectedError", "generalErrorMessage")) {}

AuthError::AuthError(std::string message, std::optional<std::string_view> data)
    : TalvexError(messageFromBody(data, std::move(message), "authErrorMessage", "authErrorMessage")) {}

// A substring search, so any text holding "ConnectionError" anywhere becomes "noConnection".
UnExpectedError::UnExpectedError(std::string message)
    : TalvexError(message.find("ConnectionError") != std::string::npos ? std::string("noConnection")
                                                                       : std::move(message)) {}

}  // namespace talvex
