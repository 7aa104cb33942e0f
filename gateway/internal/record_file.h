// The record file: every request the gateway answers, one JSON line each, its body whole.
//
// A line is written where its place in the file was taken, without a lock held while it is
// written: the line is measured first (made once without being kept), its place taken at the file's
// end, then made again into that place. So a long body's line (100 MiB of control bytes makes a line
// of 600 MiB) costs no memory for its text and holds back no other request, only its own reply.
// While a line is being written, the lines after it may already be there.
//
// Thread contract: append() may be called from any thread; the file is closed when the object goes,
// after the last append() returned.
#ifndef GATEWAY_INTERNAL_RECORD_FILE_H_
#define GATEWAY_INTERNAL_RECORD_FILE_H_

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "gateway/recorded_request.h"

namespace talvex::gateway::internal {

class RecordFile {
 public:
  // Opens `path` to append to, creating it (0600) when there is none.
  static std::expected<std::unique_ptr<RecordFile>, std::string> open(const std::filesystem::path& path);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Appends the request's line (RecordedRequest::toJsonLine()) and a line end. The body is lent to
  // the line while it is written and is back when this returns.
  void append(RecordedRequest& request);

 private:
  RecordFile(int fd, std::uint64_t end) : fd_(fd), end_(end) {}

  const int fd_;
  std::mutex mutex_;  // guards end_
  std::uint64_t end_;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_RECORD_FILE_H_
