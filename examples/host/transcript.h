// Writes the host's events: one JSON object a line, or lines for a person to read with each new
// screen's text description.
//
//   {"event":"screen","screen":"TutorialViewController"}
//   {"event":"popup","type":"success","body":"...","buttons":["Continue"],"close":false}
//   {"event":"callback","name":"didInitializeRequest","requestId":"..."}
//   {"event":"callback","name":"talvexDidSucceed","applicantId":"...","documentNumber":null}
//   {"event":"callback","name":"talvexDidFail","errorMessage":"...","applicantId":null}
//   {"event":"dismissed"}
// Thread contract: one thread at a time.
#ifndef EXAMPLES_HOST_TRANSCRIPT_H_
#define EXAMPLES_HOST_TRANSCRIPT_H_

#include <ostream>
#include <string>

#include "examples/host/host_event.h"
#include "examples/host/host_options.h"

namespace talvex::host {

// The event as one JSON object (no line break).
std::string jsonLine(const HostEvent& event);
// The event for a person: a headline, and for a screen its description indented below.
std::string textLines(const HostEvent& event);

class Transcript {
 public:
  Transcript(std::ostream& out, TranscriptFormat format) : out_(out), format_(format) {}
  // Writes the event and flushes, so a reader sees it at once.
  void write(const HostEvent& event);
  // Writes a line outside the events (the interactive prompt, a refusal); text transcripts only.
  void note(const std::string& line);

 private:
  std::ostream& out_;
  TranscriptFormat format_;
};

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_TRANSCRIPT_H_
