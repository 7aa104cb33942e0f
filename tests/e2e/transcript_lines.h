// The lines of a transcript the example host wrote, without their line ends.
#ifndef TESTS_E2E_TRANSCRIPT_LINES_H_
#define TESTS_E2E_TRANSCRIPT_LINES_H_

#include <sstream>
#include <string>
#include <vector>

namespace talvex::host {

inline std::vector<std::string> transcriptLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace talvex::host

#endif  // TESTS_E2E_TRANSCRIPT_LINES_H_
