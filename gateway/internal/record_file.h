// The record file: every request the gateway answers, one JSON line each (RecordedRequest::
// toJsonLine()), its body whole.
//
// append() queues the request and returns at once; a writer thread of the file's own writes the
// lines in the order they were queued, so that a long body's line holds back no request. The file is
// opened to append (O_APPEND) and each line is written under an exclusive flock(2), so gateways that
// record to one file each add whole lines to it.
//
// A line is made as it is written, through a buffer of 64 KiB, never whole in memory (100 MiB of
// control bytes make a line of 600 MiB): the body is read by the gateway's one JSON reader
// (readJson() in request_json.h), once to learn whether it is JSON within the gateway's bounds and
// once to write it, its texts escaped a few kilobytes at a time; a body that is no JSON is written
// as a text, every byte of it (invalid UTF-8 as U+FFFD, as dump() writes it). A body whose objects
// repeat a key is read into a value first (parseRequestJson()), so that it is written as nlohmann
// keeps it: the key in its first place, with its last value; no other body is.
//
// So writing a line takes, besides its request, one text of the body at a time (a long one made in
// a buffer of its length), the reader's bookkeeping and the line's buffers; or, for a body that
// repeats a key, its value (jsonReadingPeak()). A failing read stops in the pre-pass or on a short
// token, so it costs a few kilobytes. lineWritingPeak() gives the bound. Measured with a counting
// allocator (it was up to 9 times the body): a 100 MB picture 1.00 times the body; 100 MB that
// fail to parse (a text cut short or ending in a bad byte or escape, a number past a double) 99 KB,
// the line's buffers.
//
// A line that cannot be written whole (a full file system, a file past its size limit) is cut back
// from the file when nothing was added after it, otherwise ended where it stopped, so the next line
// starts on a line of its own. Each such line is said once on standard error, by the file's path and
// the reason (never a header or the body: they may hold tokens).
//
// Thread contract: append() and flush() may be called from any thread, flush() not from `written`,
// which runs on the writer thread and must not throw. The destructor, called once the last append()
// returned, writes what is queued and closes the file.
#ifndef GATEWAY_INTERNAL_RECORD_FILE_H_
#define GATEWAY_INTERNAL_RECORD_FILE_H_

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gateway/internal/request_json.h"
#include "gateway/recorded_request.h"

namespace talvex::gateway::internal {

// What writing the line of a body of `bodyLength` bytes may take at most besides the request (see
// above): what reading it as JSON takes, and 256 KiB for the line's buffers and the escaped pieces.
constexpr std::size_t lineWritingPeak(std::size_t bodyLength) { return jsonReadingPeak(bodyLength) + (256u << 10); }

class RecordFile {
 public:
  // Opens `path` to append to, creating it (0600) when there is none.
  static std::expected<std::unique_ptr<RecordFile>, std::string> open(const std::filesystem::path& path);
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
