#include "gateway/internal/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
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
#include "platform/foundation/base64.h"

namespace talvex::gateway::internal {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBufferLength = 64u << 10;
// What of a text is escaped at a time (at most six times as long escaped).
constexpr std::size_t kPieceLength = 8u << 10;
// What of a body is written as Base64 at a time: 64 KiB of it.
constexpr std::size_t kBase64Piece = 48u << 10;

std::string reasonOf(int error) { return std::generic_category().message(error); }

bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// How much of `text` to escape next: a piece that ends before a byte that starts a character or
// after three that continue one (none continues one past them), so that no character is cut.
std::size_t pieceLength(std::string_view text) {
  if (text.size() <= kPieceLength) return text.size();
  for (std::size_t end = kPieceLength; end + 3 >= kPieceLength; --end) {
    if (!continues(text[end])) return end;
  }
  return kPieceLength;
}

// One line's bytes on their way to the file, through a buffer. Knows where its bytes went while
// they lie in one run at the file's end. With `giveUpAt`, writes nothing once that time is past
// (the error is then ECANCELED).
class LineOutput {
 public:
  explicit LineOutput(int fd, const std::atomic<Clock::time_point>* giveUpAt = nullptr) : fd_(fd), giveUpAt_(giveUpAt) {
    buffer_.reserve(kBufferLength);
  }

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

  // `text` (UTF-8) as a JSON text, as dump() writes it.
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

  // `bytes` as a JSON text of their Base64.
  bool writeBase64(std::string_view bytes) {
    if (!write("\"")) return false;
    for (; !bytes.empty(); bytes.remove_prefix(std::min(bytes.size(), kBase64Piece))) {
      if (!write(platform::foundation::base64Encoded(bytes.substr(0, kBase64Piece)))) return false;
    }
    return write("\"");
  }

  // Writes what the buffer holds.
  bool flush() {
    if (giveUpAt_ != nullptr && error_ == 0 && Clock::now() >= giveUpAt_->load()) error_ = ECANCELED;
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
  const std::atomic<Clock::time_point>* const giveUpAt_;
  std::string buffer_;
  Json piece_ = std::string();
  int error_ = 0;
  bool wroteAny_ = false;
  bool inOneRun_ = true;
  off_t begin_ = 0;
  off_t end_ = 0;
};

// Writes the events of a read as dump(-1) writes the value they make.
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

// The decimal a number's text names: its sign, its significant digits (no zero first or last) and
// the exponent of the last; zero has no digits and exponent 0.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
  bool operator==(const Decimal&) const = default;
};

// `text` is a JSON number or std::to_chars' scientific form of a double. Numbers past
// kMaxNumberLength are never read, and an exponent past 10^15 names no double either way.
Decimal decimalOf(std::string_view text) {
  constexpr std::int64_t kLargestExponent = 1'000'000'000'000'000;
  Decimal decimal;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    decimal.negative = true;
    ++at;
  }
  std::int64_t fractionDigits = 0;
  bool inFraction = false;
  for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
    if (text[at] == '.') {
      inFraction = true;
      continue;
    }
    if (!decimal.digits.empty() || text[at] != '0') decimal.digits.push_back(text[at]);
    if (inFraction) ++fractionDigits;
  }
  std::int64_t exponent = 0;
  if (at < text.size()) {
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    for (; at < text.size(); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), kLargestExponent);
    if (negative) exponent = -exponent;
  }
  std::int64_t trailingZeros = 0;
  for (; !decimal.digits.empty() && decimal.digits.back() == '0'; ++trailingZeros) decimal.digits.pop_back();
  if (!decimal.digits.empty()) decimal.exponent = exponent - fractionDigits + trailingZeros;
  return decimal;
}

// Whether a read's value keeps what was sent: no object repeats a key, and each number read as a
// double is the decimal sent (an integer the reader gives as one is within int64 or uint64). Refuses
// the first event that loses something, so the read stops there.
class KeepsWhatWasSent final : public JsonEvents {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t value, const string_t& text) override {
    // The shortest digits that read back as the value (as scientific: the plain form of a large
    // integer gives its every digit, not the shortest).
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    return written.ec == std::errc() && decimalOf({shortest, written.ptr}) == decimalOf(text);
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return true;
  }
  // Each key is the reader's to give away: kept whole, so no two keys are taken for one.
  bool key(string_t& key) override { return keys_.back().insert(std::move(key)).second; }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // The keys of each object open, the innermost last.
  std::vector<std::unordered_set<std::string>> keys_;
};

// The body's members in its line, as toJsonLine() has them.
bool writeBody(const std::string& body, BodyForm form, LineOutput& out) {
  if (const std::string_view encoding = bodyEncodingOf(form); !encoding.empty()) {
    if (!out.write("\"bodyEncoding\":\"") || !out.write(encoding) || !out.write("\",")) return false;
  }
  if (!out.write("\"body\":")) return false;
  switch (form) {
    case BodyForm::none:
      return out.write("null");
    case BodyForm::json: {
      JsonWriter writer(out);
      readJson(body, kRequestJsonLimits, writer);
      return out.error() == 0;
    }
    case BodyForm::text:
      return out.writeText(body);
    case BodyForm::base64:
      return out.writeBase64(body);
  }
  return false;
}

bool writeAll(int fd, std::string_view bytes) {
  LineOutput out(fd);
  return out.write(bytes) && out.flush();
}

}  // namespace

BodyForm bodyFormOf(std::string_view body) {
  if (body.empty()) return BodyForm::none;
  const bool plain = isPlainText(body);
  // JSON holds no control byte but blanks and no invalid UTF-8 (a DEL it may hold, in a text), so a
  // body of other bytes is Base64 without being read.
  KeepsWhatWasSent check;
  if ((plain || body.find('\x7F') != std::string_view::npos) &&
      readJson(body, kRequestJsonLimits, check) == JsonReading::json) {
    return BodyForm::json;
  }
  return plain ? BodyForm::text : BodyForm::base64;
}

std::string_view bodyEncodingOf(BodyForm form) {
  switch (form) {
    case BodyForm::text:
      return "text";
    case BodyForm::base64:
      return "base64";
    case BodyForm::none:
    case BodyForm::json:
      break;
  }
  return {};
}

struct RecordFile::State {
  enum class Outcome { written, failed, givenUp };

  State(int fd, std::string path, std::chrono::milliseconds stopDeadline)
      : fd(fd), path(std::move(path)), stopDeadline(stopDeadline) {}
  ~State() { close(fd); }

  void run();
  // Writes the request's line; or gives it up, a failure said on standard error.
  Outcome write(const RecordedRequest& request);
  // Takes the file's lock, waiting while another holds it; false once giveUpAt is past.
  bool lockFile();

  const int fd;
  const std::string path;
  const std::chrono::milliseconds stopDeadline;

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
  // When the lines not yet written are given up: stopDeadline after the file began to close.
  std::atomic<Clock::time_point> giveUpAt{Clock::time_point::max()};
  // A line given up could be neither cut back nor ended: the next line starts with its end.
  bool lineEndOwed = false;  // writer thread only
  std::thread writer;
};

void RecordFile::State::run() {
  std::uint64_t givenUp = 0;
  std::unique_lock lock(mutex);
  for (;;) {
    changed.wait(lock, [this] { return !queue.empty() || closing; });
    if (queue.empty()) break;
    std::function<void()> written;
    {
      Entry entry = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      if (write(entry.request) == Outcome::givenUp) ++givenUp;
      written = std::move(entry.written);
    }
    if (written) written();
    lock.lock();
    ++finished;
    changed.notify_all();
  }
  lock.unlock();
  if (givenUp != 0) {
    std::cerr << "talvex-gateway: " + std::to_string(givenUp) + (givenUp == 1 ? " line" : " lines") +
                     " of the record file " + path + " given up: the gateway's stop could not wait for " +
                     (givenUp == 1 ? "it" : "them") + "\n";
  }
}

bool RecordFile::State::lockFile() {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const Clock::time_point deadline = giveUpAt.load();
    if (Clock::now() >= deadline) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    // A file system that has no locks: the line is written without.
    if (errno != EWOULDBLOCK) return true;
    // Another holds it: tried again after a pause, or at once when the file begins to close.
    std::unique_lock guard(mutex);
    if (giveUpAt.load() == deadline) changed.wait_until(guard, std::min(Clock::now() + pause, deadline));
    pause = std::min(pause * 2, std::chrono::milliseconds(kLockRetry));
  }
}

RecordFile::State::Outcome RecordFile::State::write(const RecordedRequest& request) {
  const BodyForm form = bodyFormOf(request.body);
  // Other gateways that record here wait for the line's end (a long line is many writes).
  if (!lockFile()) return Outcome::givenUp;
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
    LineOutput line(fd, &giveUpAt);
    auto [before, after] = request.jsonLineAroundBody();
    if (line.write(before) && writeBody(request.body, form, line) && line.write(after) && line.write("\n")) {
      line.flush();
    }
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
  if (error == ECANCELED) return Outcome::givenUp;
  if (error == 0) return Outcome::written;
  std::cerr << "talvex-gateway: cannot write the record file " + path + ": " + reasonOf(error) + "\n";
  return Outcome::failed;
}

std::expected<std::unique_ptr<RecordFile>, std::string> RecordFile::open(const std::filesystem::path& path,
                                                                         std::chrono::milliseconds stopDeadline) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected("cannot write " + path.string() + ": " + reasonOf(errno));
  return std::unique_ptr<RecordFile>(new RecordFile(std::make_unique<State>(fd, path.string(), stopDeadline)));
}

RecordFile::RecordFile(std::unique_ptr<State> state) : state_(std::move(state)) {
  state_->writer = std::thread([state = state_.get()] { state->run(); });
}

RecordFile::~RecordFile() {
  {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
    state_->giveUpAt = Clock::now() + state_->stopDeadline;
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
