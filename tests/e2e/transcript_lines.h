// The lines of a transcript the example host wrote, without their line ends, and the events of a
// JSON transcript.
#ifndef TESTS_E2E_TRANSCRIPT_LINES_H_
#define TESTS_E2E_TRANSCRIPT_LINES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace talvex::host {

inline std::vector<std::string> transcriptLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The events of a JSON transcript, lines that are not JSON left out.
inline std::vector<nlohmann::json> transcriptEvents(const std::string& text) {
  std::vector<nlohmann::json> seen;
  for (const auto& line : transcriptLines(text)) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded()) seen.push_back(std::move(event));
  }
  return seen;
}

// Each wanted event is in the transcript, matched on the fields it gives.
inline void expectEventsIn(const std::string& transcript, const std::vector<nlohmann::json>& wanted) {
  const auto seen = transcriptEvents(transcript);
  for (const auto& event : wanted) {
    EXPECT_TRUE(std::ranges::any_of(seen,
                                    [&](const nlohmann::json& candidate) {
                                      for (const auto& [key, value] : event.items()) {
                                        if (!candidate.contains(key) || candidate[key] != value) return false;
                                      }
                                      return true;
                                    }))
        << "no event " << event.dump() << " in\n"
        << transcript;
  }
}

}  // namespace talvex::host

#endif  // TESTS_E2E_TRANSCRIPT_LINES_H_
