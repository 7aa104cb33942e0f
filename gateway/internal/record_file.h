// The record file: every request the gateway answers, one JSON line each (RecordedRequest::
// toJsonLine()), every byte of its body kept.
//
// The body stands in its line in one of four forms, said by the member "bodyEncoding", which comes
// just before "body" (so a reader that streams the line knows the form before the body):
//   "body":null                                   no body
//   "body":{"customerId":"C-1"}                   JSON, as its value; no "bodyEncoding"
//   "bodyEncoding":"text","body":"name=a&b=c"     UTF-8 text free of control bytes, as a JSON text
//   "bodyEncoding":"base64","body":"AAEC/w=="     any other bytes, as Base64 (HAR's encoding)
// A body is JSON when the gateway's one reader takes it (readJson() in request_json.h, within
// kRequestJsonLimits) and its value keeps what was sent: no object repeats a key (at any depth; the
// value would keep one member), and each number's value is the decimal sent. A number's value keeps
// it when it is an integer within int64 or uint64, or a double whose shortest form is the same
// decimal (sign, significant digits and exponent compared, notation aside): "1.50", "1e2" and
// "-0.0" are kept (written 1.5, 100.0 and -0.0); "-0" is read as the integer 0, the same number;
// "0.10000000000000000001", "1e-400" (read as 0) and an integer of 30 digits are not, and the body
// is then recorded as bytes. Text is UTF-8 without C0 controls but tab, line feed and carriage
// return, and without DEL; a body of any other bytes (invalid UTF-8, a NUL, other control bytes) is
// Base64, a third longer than itself where escaping control bytes made it six times as long.
//
// append() queues the request and returns at once; a writer thread of the file's own writes the
// lines in the order they were queued, so that a long body's line holds back no request. The file is
// opened to append (O_APPEND) and each line is written under an exclusive flock(2), so gateways that
// record to one file each add whole lines to it. While the file is open, a line waits for the lock
// as long as another holds it (the gateway's held bytes bound what queues meanwhile), trying again
// every few milliseconds up to kLockRetry.
//
// A line is made as it is written, through a buffer of 64 KiB, never whole in memory: the body is
// read by the gateway's one JSON reader, once to learn its form and once to write it as JSON, its
// texts escaped a few kilobytes at a time; a text or Base64 is written a piece at a time.
//
// So writing a line takes, besides its request, one text of the body at a time (a long one made in
// a buffer of its length), the keys of the objects open at once (to find a repeated one), the
// reader's bookkeeping and the line's buffers. A failing read stops in the pre-pass or on a short
// token, so it costs a few kilobytes. lineWritingPeak() gives the bound. Measured with a counting
// allocator: a 100 MB picture 1.00 times the body; 100 MB that fail to parse (a text cut short or
// ending in a bad byte or escape) 99 KB, the line's buffers. Timed from outside (release build, a
// busy machine), the line of 100 MiB of control bytes, Base64 of 140 MB, is written in 0.1 to 0.5 s
// and the process's peak grows by under 0.5 MB (escaped, 629 MB took 6 to 10 s); closing the file
// with the line of 128 MiB queued takes 0.3 s on two busy cores (escaped, 15 to 42 s).
//
// A line that cannot be written whole (a full file system, a file past its size limit) is cut back
// from the file when nothing was added after it, otherwise ended where it stopped, so the next line
// starts on a line of its own. Each such line is said once on standard error, by the file's path and
// the reason (never a header or the body: they may hold tokens).
//
// Closing the file (the destructor) writes what is queued, for kStopDeadline at most: past it, the
// lines still queued, one waiting for the lock and one being written (cut back or ended, as a line
// that cannot be written) are given up, said on standard error by their count and the file's path,
// each `written` still called.
//
// Thread contract: append() and flush() may be called from any thread, flush() not from `written`,
// which runs on the writer thread and must not throw. The destructor is called once the last
// append() returned.
#ifndef GATEWAY_INTERNAL_RECORD_FILE_H_
#define GATEWAY_INTERNAL_RECORD_FILE_H_

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gateway/internal/request_json.h"
#include "gateway/recorded_request.h"

namespace talvex::gateway::internal {

// How long closing the file may take to write what is queued.
inline constexpr std::chrono::seconds kStopDeadline{8};
// The longest pause between two tries to lock the file another holds.
inline constexpr std::chrono::milliseconds kLockRetry{50};

// What writing the line of a body of `bodyLength` bytes may take at most besides the request (see
// above): what reading it as JSON takes, and 256 KiB for the line's buffers and the escaped pieces.
constexpr std::size_t lineWritingPeak(std::size_t bodyLength) { return jsonReadingPeak(bodyLength) + (256u << 10); }

// The form of a body in its line (see above).
enum class BodyForm { none, json, text, base64 };
BodyForm bodyFormOf(std::string_view body);
// The value of "bodyEncoding" for a form; empty for none and json, which have no such member.
std::string_view bodyEncodingOf(BodyForm form);

class RecordFile {
 public:
  // Opens `path` to append to, creating it (0600) when there is none. Closing it waits
  // `stopDeadline` at most (tests shorten it).
  static std::expected<std::unique_ptr<RecordFile>, std::string> open(
      const std::filesystem::path& path, std::chrono::milliseconds stopDeadline = kStopDeadline);
  // Writes what is queued, or gives it up past the stop's deadline (see above), and closes the file.
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Queues the request's line. `written` is called once the line is in the file or given up, after
  // the request is gone.
  void append(RecordedRequest request, std::function<void()> written = {});
  // Returns once every line queued before is written or given up, its `written` returned.
  void flush();

 private:
  struct State;
  explicit RecordFile(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_RECORD_FILE_H_
