#include "gateway/internal/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gateway/internal/request_json.h"

namespace talvex::gateway::internal {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kBufferLength = 64u << 10;
// What of a text is escaped at a time (at most six times as long escaped).
constexpr std::size_t kPieceLength = 8u << 10;

std::string reasonOf(int error) { return std::generic_category().message(error); }

bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// How much of `text` to escape next: a piece that ends before a byte that starts a character or
// after three that continue one (none continues one past them), so that no character is cut and what
// nlohmann replaces of invalid UTF-8 comes out the same as for the whole text (a character cut short
// ends in one U+FFFD either way).
std::size_t pieceLength(std::string_view text) {
  if (text.size() <= kPieceLength) return text.size();
  for (std::size_t end = kPieceLength; end + 3 >= kPieceLength; --end) {
    if (!continues(text[end])) return end;
  }
  return kPieceLength;
}

// One line's bytes on their way to the file, through a buffer. Knows where its bytes went while
// they lie in one run at the file's end.
class LineOutput {
 public:
  explicit LineOutput(int fd) : fd_(fd) { buffer_.reserve(kBufferLength); }

  // False once a write failed; nothing is written after it.
  bool write(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
      const std::size_t length = std::min(bytes.size(), kBufferLength - buffer_.size());
      buffer_.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
      if (buffer_.size() == kBufferLength) flush();
    }
    return error_ == 0;
  }

  // `text` as a JSON text, as dump() writes it: invalid UTF-8 is replaced by U+FFFD.
  bool writeText(std::string_view text) {
    if (!write("\"")) return false;
    while (!text.empty()) {
      const std::size_t length = pieceLength(text);
      piece_.get_ref<std::string&>().assign(text.substr(0, length));
      const std::string escaped = piece_.dump(-1, ' ', false, Json::error_handler_t::replace);
      if (!write(std::string_view(escaped).substr(1, escaped.size() - 2))) return false;
      text.remove_prefix(length);
    }
    return write("\"");
  }

  // Writes what the buffer holds.
  bool flush() {
    std::string_view rest = buffer_;
    while (!rest.empty() && error_ == 0) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error_ = written < 0 ? errno : EIO;
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(written));
      noteWritten(written);
    }
    buffer_.clear();
    return error_ == 0;
  }

  int error() const { return error_; }
  bool wroteAny() const { return wroteAny_; }
  // Where the line's bytes began and ended in the file, when they lie there in one run.
  std::optional<std::pair<off_t, off_t>> place() const {
    if (!wroteAny_ || !inOneRun_) return std::nullopt;
    return std::pair{begin_, end_};
  }

 private:
  // An appended write leaves the file offset where its bytes end.
  void noteWritten(ssize_t length) {
    const off_t end = lseek(fd_, 0, SEEK_CUR);
    if (end < 0) {
      inOneRun_ = false;
    } else if (!wroteAny_) {
      begin_ = end - length;
    } else if (end - length != end_) {
      inOneRun_ = false;
    }
    end_ = end;
    wroteAny_ = true;
  }

  const int fd_;
  std::string buffer_;
  Json piece_ = std::string();
  int error_ = 0;
  bool wroteAny_ = false;
  bool inOneRun_ = true;
  off_t begin_ = 0;
  off_t end_ = 0;
};

// Writes the events of a read, or of a value replayed, as dump(-1) writes the value they make.
class JsonWriter final : public JsonEvents {
 public:
  explicit JsonWriter(LineOutput& out) : out_(out) {}

  bool scalar(const Json& value) { return separate() && out_.write(value.dump()); }
  bool text(const std::string& value) { return separate() && out_.writeText(value); }
  bool name(const std::string& key) {
    if (!separate() || !out_.writeText(key) || !out_.write(":")) return false;
    afterKey_ = true;
    return true;
  }
  bool null() override { return scalar(nullptr); }
  bool boolean(bool value) override { return scalar(value); }
  bool number_integer(number_integer_t value) override { return scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
  bool number_float(number_float_t value, const string_t&) override { return scalar(value); }
  bool string(string_t& value) override { return text(value); }
  // JSON text has none.
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open("{"); }
  bool key(string_t& key) override { return name(key); }
  bool end_object() override { return close("}"); }
  bool start_array(std::size_t) override { return open("["); }
  bool end_array() override { return close("]"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // The comma before each entry of a list or member of an object but the first.
  bool separate() {
    if (std::exchange(afterKey_, false) || first_.empty()) return true;
    if (!first_.back()) return out_.write(",");
    first_.back() = false;
    return true;
  }
  bool open(std::string_view bracket) {
    if (!separate() || !out_.write(bracket)) return false;
    first_.push_back(true);
    return true;
  }
  bool close(std::string_view bracket) {
    first_.pop_back();
    return out_.write(bracket);
  }

  LineOutput& out_;
  std::vector<bool> first_;
  bool afterKey_ = false;
};

bool replay(const Json& value, JsonWriter& out) {
  switch (value.type()) {
    case Json::value_t::object:
      if (!out.start_object(value.size())) return false;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!out.name(it.key()) || !replay(it.value(), out)) return false;
      }
      return out.end_object();
    case Json::value_t::array:
      if (!out.start_array(value.size())) return false;
      for (const Json& entry : value) {
        if (!replay(entry, out)) return false;
      }
      return out.end_array();
    case Json::value_t::string:
      return out.text(value.get_ref<const std::string&>());
    default:
      return out.scalar(value);
  }
}

// Whether one of a body's objects repeats a key (or two keys of one share a hash: such a body is
// read into a value first, which is right for any). The bounds are the reader's.
class RepeatedKeys final : public JsonEvents {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    open_.emplace_back();
    return true;
  }
  bool key(string_t& key) override {
    if (!open_.back().insert(std::hash<std::string>{}(key)).second) found = true;
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    open_.emplace_back();
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool found = false;

 private:
  std::vector<std::unordered_set<std::size_t>> open_;
};

// The body's value in its line, as toJsonLine() has it: JSON as the gateway's reader reads it within
// kRequestJsonLimits, else a text, whole; null when empty.
bool writeBody(const std::string& body, LineOutput& out) {
  if (body.empty()) return out.write("null");
  RepeatedKeys check;
  if (readJson(body, kRequestJsonLimits, check) != JsonReading::json) return out.writeText(body);
  JsonWriter writer(out);
  if (!check.found) {
    readJson(body, kRequestJsonLimits, writer);
    return out.error() == 0;
  }
  // Its value as nlohmann keeps it: a repeated key in its first place, with its last value.
  return replay(parseRequestJson<Json>(body), writer);
}

bool writeAll(int fd, std::string_view bytes) {
  LineOutput out(fd);
  return out.write(bytes) && out.flush();
}

}  // namespace

struct RecordFile::State {
  State(int fd, std::string path) : fd(fd), path(std::move(path)) {}
  ~State() { close(fd); }

  void run();
  // Writes the request's line, or gives it up, said on standard error.
  void write(const RecordedRequest& request);

  const int fd;
  const std::string path;

  struct Entry {
    RecordedRequest request;
    std::function<void()> written;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Entry> queue;     // guarded by mutex
  std::uint64_t queued = 0;    // guarded by mutex
  std::uint64_t finished = 0;  // guarded by mutex
  bool closing = false;        // guarded by mutex
  // A line given up could be neither cut back nor ended: the next line starts with its end.
  bool lineEndOwed = false;  // writer thread only
  std::thread writer;
};

void RecordFile::State::run() {
  std::unique_lock lock(mutex);
  for (;;) {
    changed.wait(lock, [this] { return !queue.empty() || closing; });
    if (queue.empty()) return;
    std::function<void()> written;
    {
      Entry entry = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      write(entry.request);
      written = std::move(entry.written);
    }
    if (written) written();
    lock.lock();
    ++finished;
    changed.notify_all();
  }
}

void RecordFile::State::write(const RecordedRequest& request) {
  // Other gateways that record here wait for the line's end (a long line is many writes).
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  int error = 0;
  if (lineEndOwed) {
    LineOutput end(fd);
    if (end.write("\n") && end.flush()) {
      lineEndOwed = false;
    } else {
      error = end.error();
    }
  }
  if (error == 0) {
    LineOutput line(fd);
    auto [before, after] = request.jsonLineAroundBody();
    if (line.write(before) && writeBody(request.body, line) && line.write(after) && line.write("\n")) line.flush();
    error = line.error();
    if (error != 0 && line.wroteAny()) {
      // Cut back what was written of it while it is the file's end, else end it there.
      struct stat status{};
      const auto place = line.place();
      const bool cut =
          place && fstat(fd, &status) == 0 && status.st_size == place->second && ftruncate(fd, place->first) == 0;
      if (!cut && !writeAll(fd, "\n")) lineEndOwed = true;
    }
  }
  flock(fd, LOCK_UN);
  if (error != 0) std::cerr << "talvex-gateway: cannot write the record file " + path + ": " + reasonOf(error) + "\n";
}

std::expected<std::unique_ptr<RecordFile>, std::string> RecordFile::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected("cannot write " + path.string() + ": " + reasonOf(errno));
  return std::unique_ptr<RecordFile>(new RecordFile(std::make_unique<State>(fd, path.string())));
}

RecordFile::RecordFile(std::unique_ptr<State> state) : state_(std::move(state)) {
  state_->writer = std::thread([state = state_.get()] { state->run(); });
}

RecordFile::~RecordFile() {
  {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->changed.notify_all();
  state_->writer.join();
}

void RecordFile::append(RecordedRequest request, std::function<void()> written) {
  {
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back({std::move(request), std::move(written)});
    ++state_->queued;
  }
  state_->changed.notify_all();
}

void RecordFile::flush() {
  std::unique_lock lock(state_->mutex);
  const std::uint64_t until = state_->queued;
  state_->changed.wait(lock, [&] { return state_->finished >= until; });
}

}  // namespace talvex::gateway::internal
