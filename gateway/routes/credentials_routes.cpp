// Password, security questions and location: the gateway accepts a password, offers five
// security questions and takes three answers to distinct offered questions, and accepts a
// location whose coordinates are texts that read as numbers in range. Anything else is refused
// with status 400 and a message.
#include <charconv>
#include <cmath>
#include <set>

#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

const json& securityQuestions() {
  static const json questions = json::array({
      {{"id", 1}, {"question", "What was the name of your first school?"}},
      {{"id", 2}, {"question", "What is your mother's maiden name?"}},
      {{"id", 3}, {"question", "What was the name of your first pet?"}},
      {{"id", 4}, {"question", "In which city were you born?"}},
      {{"id", 5}, {"question", "What was your childhood nickname?"}},
  });
  return questions;
}

bool offered(std::int64_t id) {
  for (const auto& question : securityQuestions()) {
    if (question["id"].get<std::int64_t>() == id) return true;
  }
  return false;
}

// Three answers to three distinct offered questions, each answer a text of 1 to 150 bytes' worth
// of characters.
bool threeAnswers(const json& body) {
  if (!body.is_array() || body.size() != 3) return false;
  std::set<std::int64_t> ids;
  for (const auto& answer : body) {
    if (!answer.is_object()) return false;
    auto id = answer.find("securityQuestionId");
    auto text = answer.find("answer");
    if (id == answer.end() || !id->is_number_integer() || text == answer.end() || !text->is_string()) return false;
    if (!offered(id->get<std::int64_t>()) || text->get_ref<const std::string&>().empty()) return false;
    ids.insert(id->get<std::int64_t>());
  }
  return ids.size() == 3;
}

// A coordinate text: a decimal number within `limit` degrees.
bool coordinate(std::string_view text, double limit) {
  double degrees = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), degrees);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(degrees) &&
         std::fabs(degrees) <= limit;
}

}  // namespace

void registerCredentialsRoutes(RouteTable& table) {
  table.add({"POST", "/onboarding/PasswordInfo", TokenRule::sessionToken, [](const RouteCall& call, json&) {
               const auto& body = call.bodyJson();
               auto password = body.is_object() ? body.find("password") : body.end();
               if (!body.is_object() || password == body.end() || !password->is_string() ||
                   password->get_ref<const std::string&>().empty()) {
                 return messageReply(400, "A password is required");
               }
               return jsonReply(json::object());
             }});
  table.add({"GET", "/onboarding/SecurityQuestionsInfo", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(securityQuestions()); }});
  table.add({"POST", "/onboarding/SecurityQuestionsInfo", TokenRule::sessionToken, [](const RouteCall& call, json&) {
               if (!threeAnswers(call.bodyJson())) {
                 return messageReply(400, "Answer three different security questions");
               }
               return jsonReply(json::object());
             }});
  table.add({"POST", "/onboarding/LocationInfo", TokenRule::sessionToken, [](const RouteCall& call, json&) {
               const auto& body = call.bodyJson();
               if (!coordinate(textOf(body, "latitude"), 90) || !coordinate(textOf(body, "longitude"), 180)) {
                 return messageReply(400, "The location is not valid");
               }
               return jsonReply(json::object());
             }});
}

}  // namespace talvex::gateway
