#include "gateway/internal/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace talvex::gateway::internal {

namespace {

using Output = nlohmann::detail::output_adapter_protocol<char>;

// Counts what the serializer writes.
class Measure final : public Output {
 public:
  void write_character(char) override { ++length_; }
  void write_characters(const char*, std::size_t n) override { length_ += n; }
  std::uint64_t length() const { return length_; }

 private:
  std::uint64_t length_ = 0;
};

// Writes what the serializer writes to the file from `offset` on, through a buffer.
class WriteAt final : public Output {
 public:
  WriteAt(int fd, std::uint64_t offset) : fd_(fd), offset_(offset) { buffer_.reserve(kBufferLength); }

  void write_character(char c) override {
    buffer_.push_back(c);
    if (buffer_.size() >= kBufferLength) flush();
  }
  void write_characters(const char* data, std::size_t n) override {
    while (n > 0) {
      const std::size_t k = std::min(n, kBufferLength - buffer_.size());
      buffer_.append(data, k);
      data += k;
      n -= k;
      if (buffer_.size() >= kBufferLength) flush();
    }
  }

  void flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t written =
          pwrite(fd_, buffer_.data() + done, buffer_.size() - done, static_cast<off_t>(offset_ + done));
      if (written < 0 && errno == EINTR) continue;
      // A record that cannot be written (a full disk) is given up; the gateway goes on serving.
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    offset_ += buffer_.size();
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBufferLength = 64u << 10;
  int fd_;
  std::uint64_t offset_;
  std::string buffer_;
};

void serialize(const nlohmann::ordered_json& line, std::shared_ptr<Output> out) {
  // Invalid UTF-8 (a binary body) is replaced instead of throwing.
  nlohmann::detail::serializer<nlohmann::ordered_json> serializer(std::move(out), ' ',
                                                                  nlohmann::ordered_json::error_handler_t::replace);
  serializer.dump(line, false, false, 0);
}

}  // namespace

std::expected<std::unique_ptr<RecordFile>, std::string> RecordFile::open(const std::filesystem::path& path) {
  // Not O_APPEND: lines are written at the places they took, which pwrite(2) ignores in that mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  struct stat status{};
  if (fd < 0 || fstat(fd, &status) != 0) {
    const std::string reason = std::strerror(errno);
    if (fd >= 0) close(fd);
    return std::unexpected("cannot write " + path.string() + ": " + reason);
  }
  return std::unique_ptr<RecordFile>(new RecordFile(fd, static_cast<std::uint64_t>(status.st_size)));
}

RecordFile::~RecordFile() { close(fd_); }

void RecordFile::append(RecordedRequest& request) {
  nlohmann::ordered_json line = request.lendToJsonLine();
  auto measure = std::make_shared<Measure>();
  serialize(line, measure);
  std::uint64_t at;
  {
    std::lock_guard lock(mutex_);
    at = end_;
    end_ += measure->length() + 1;
  }
  auto out = std::make_shared<WriteAt>(fd_, at);
  serialize(line, out);
  out->write_character('\n');
  out->flush();
  request.takeBackFromJsonLine(line);
}

}  // namespace talvex::gateway::internal
