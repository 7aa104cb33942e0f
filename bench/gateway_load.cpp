// gateway_load: checks the local gateway's memory and service bounds from outside, under requests
// that would take a server without them to gigabytes or stall it. Each check starts a talvex-gateway
// process of its own on a loopback address of its own, drives it with raw HTTP/1.1 clients (each
// body written as it is sent, so this program stays small), reads the gateway's peak and resident
// memory from /proc/<pid>/status and stops it. One line per check, then
//
//   gateway_load: <n> passed, <n> failed
//
// and the exit code 1 when a check failed.
//
//   gateway_load [--gateway PATH] [--check NAME]...
//
// A gateway whose resident memory passes a check's ceiling (twice the check's bound, at least 2 GB,
// at most half the memory the machine has free) is killed at once and the check fails: a gateway
// without its bounds would otherwise take what the rest of the machine needs.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint64_t kMB = 1000 * 1000;
constexpr std::uint64_t kMiB = 1024 * 1024;

constexpr std::string_view kCipherKey = "0123456789abcdef";
constexpr std::string_view kBase = "/api/v1";
constexpr std::string_view kTokenRoute = "/Auth/GenerateOnboardingSessionToken";
constexpr std::string_view kSendCodeRoute = "/onboarding/PhoneInfo/SendOtp";
constexpr std::string_view kTermsRoute = "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo";
constexpr std::string_view kVideoRoute = "/onboarding/BiometricTest/UploadLivenessVideo";
constexpr std::string_view kApplicantRoute = "/Applicant/GetApplicantId";

// How long the gateway has to print where it listens, and to end after SIGTERM.
constexpr auto kStartTime = 10s;
constexpr auto kStopTime = 10s;
// How long a connection is watched for its close once its reply is whole.
constexpr auto kCloseWait = 3s;
// The most of a reply's body kept to look at.
constexpr std::size_t kKeptReplyBytes = 64 * 1024;

double megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / kMB; }

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string printed(const char* format, auto... values) {
  std::array<char, 512> text;
  std::snprintf(text.data(), text.size(), format, values...);
  return text.data();
}

std::string mb(std::uint64_t bytes) { return printed("%.0f MB", megabytes(bytes)); }

// Milliseconds left until `deadline` for poll(2): at least 0, at most a minute.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

// ---- the gateway's memory ----------------------------------------------------------------------

struct Memory {
  std::uint64_t peak = 0;      // VmHWM
  std::uint64_t resident = 0;  // VmRSS
};

// VmHWM and VmRSS of /proc/<pid>/status; none once the process has ended (a zombie has neither).
std::optional<Memory> memoryOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  Memory memory;
  int found = 0;
  while (std::getline(status, line)) {
    auto field = [&](std::string_view name, std::uint64_t& to) {
      if (!line.starts_with(name)) return;
      to = std::strtoull(line.c_str() + name.size(), nullptr, 10) * 1024;
      ++found;
    };
    field("VmHWM:", memory.peak);
    field("VmRSS:", memory.resident);
  }
  if (found != 2) return std::nullopt;
  return memory;
}

// MemAvailable of /proc/meminfo, or 0.
std::uint64_t availableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    if (line.starts_with("MemAvailable:")) return std::strtoull(line.c_str() + 13, nullptr, 10) * 1024;
  }
  return 0;
}

// Reads a process's memory every few milliseconds, keeping the highest peak seen, and kills the
// process when its resident memory passes `ceiling`.
class MemoryWatch {
 public:
  MemoryWatch(pid_t pid, std::uint64_t ceiling) : pid_(pid), ceiling_(ceiling), thread_([this] { run(); }) {}
  ~MemoryWatch() { stop(); }

  // Ends the watch; the process is not looked at afterwards (it may then be reaped).
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::uint64_t peak() const { return peak_; }
  std::uint64_t ceiling() const { return ceiling_; }
  bool killed() const { return killed_; }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      const auto memory = memoryOf(pid_);
      if (!memory) break;
      peak_ = std::max<std::uint64_t>(peak_, memory->peak);
      if (memory->resident > ceiling_) {
        kill(pid_, SIGKILL);
        killed_ = true;
        break;
      }
      wake_.wait_for(lock, 5ms);
    }
  }

  pid_t pid_;
  std::uint64_t ceiling_;
  std::atomic<std::uint64_t> peak_{0};
  std::atomic<bool> killed_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

// ---- the gateway process -----------------------------------------------------------------------

struct Endpoint {
  std::string address;
  int port = 0;
};

// A loopback address of this program's own, 127.20.0.1 to 127.220.255.254.
std::string randomLoopbackAddress() {
  static std::mt19937 random{std::random_device{}()};
  auto pick = [](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  return "127." + std::to_string(pick(20, 220)) + "." + std::to_string(pick(0, 255)) + "." +
         std::to_string(pick(1, 254));
}

// The port of "http://ADDRESS:PORT" at `from` in `line`, the address being `address`.
std::optional<int> portAfter(std::string_view line, std::size_t from, const std::string& address) {
  const std::string prefix = "http://" + address + ":";
  if (line.compare(from, prefix.size(), prefix) != 0) return std::nullopt;
  int port = 0;
  std::size_t at = from + prefix.size();
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && port <= 65535; ++at)
    port = port * 10 + line[at] - '0';
  if (at == from + prefix.size() || port == 0 || port > 65535) return std::nullopt;
  return port;
}

class Gateway {
 public:
  // Starts `program` on a loopback address of its own with free ports, and watches its memory up to
  // `ceiling`.
  static std::unique_ptr<Gateway> start(const std::string& program, std::uint64_t ceiling, std::string& error) {
    // Another program may hold the address's ports: a few addresses are tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
      auto gateway = std::unique_ptr<Gateway>(new Gateway);
      if (gateway->spawn(program, randomLoopbackAddress(), error)) {
        gateway->watch_ = std::make_unique<MemoryWatch>(gateway->pid_, ceiling);
        return gateway;
      }
    }
    return nullptr;
  }

  ~Gateway() {
    stop();
    if (output_ >= 0) close(output_);
  }

  Endpoint plain() const { return {address_, plainPort_}; }

  // The highest peak of resident memory (VmHWM) seen so far.
  std::uint64_t peak() const {
    auto memory = memoryOf(pid_);
    return std::max(watch_->peak(), memory ? memory->peak : 0);
  }
  std::optional<std::uint64_t> resident() const {
    auto memory = memoryOf(pid_);
    if (!memory) return std::nullopt;
    return memory->resident;
  }
  bool killedAtCeiling() const { return watch_->killed(); }
  std::uint64_t ceiling() const { return watch_->ceiling(); }

  // Waits up to `timeout` for the resident memory to come under `bound`: the last figure read and
  // when it was read.
  std::pair<std::uint64_t, Clock::duration> residentUnder(std::uint64_t bound, Clock::duration timeout) const {
    const auto begin = Clock::now();
    const auto deadline = begin + timeout;
    std::uint64_t figure = 0;
    for (;;) {
      const auto now = Clock::now();
      const auto memory = resident();
      if (!memory) return {0, now - begin};
      figure = *memory;
      if (figure < bound || now >= deadline) return {figure, now - begin};
      std::this_thread::sleep_for(std::min<Clock::duration>(50ms, deadline - now));
    }
  }

  // SIGTERM, then SIGKILL when the gateway has not ended within kStopTime. How it ended.
  std::string stop() {
    if (pid_ <= 0) return ended_;
    if (watch_) watch_->stop();
    kill(pid_, SIGTERM);
    int status = 0;
    if (!reapedWithin(kStopTime, status)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      ended_ = "did not end on SIGTERM within " + std::to_string(kStopTime.count()) + " s and was killed";
    } else if (WIFSIGNALED(status)) {
      ended_ = "ended by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
      ended_ = "exited with " + std::to_string(WEXITSTATUS(status));
    }
    pid_ = -1;
    return ended_;
  }

 private:
  Gateway() = default;

  bool spawn(const std::string& program, const std::string& address, std::string& error) {
    address_ = address;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
      error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);

    std::vector<std::string> arguments{program, "--bind", address, "--plain-port", "0", "--secure-port", "0"};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{"TALVEX_CIPHER_KEY=" + std::string(kCipherKey)};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (!std::string_view(*entry).starts_with("TALVEX_CIPHER_KEY=")) variables.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (spawned != 0) {
      pid_ = -1;
      error = "cannot start " + program + ": " + std::strerror(spawned);
      return false;
    }
    std::string line;
    if (!firstLine(line)) {
      const std::string ended = stop();
      error = program + " did not print where it listens within " + std::to_string(kStartTime.count()) + " s" +
              (ended.empty() ? "" : " (it " + ended + ")");
      return false;
    }
    const std::size_t plainAt = line.find("http://");
    const std::size_t secureAt = plainAt == std::string::npos ? plainAt : line.find("http://", plainAt + 1);
    auto plainPort = plainAt == std::string::npos ? std::nullopt : portAfter(line, plainAt, address);
    auto securePort = secureAt == std::string::npos ? std::nullopt : portAfter(line, secureAt, address);
    if (!plainPort || !securePort) {
      stop();
      error = program + " printed \"" + line + "\", not where it listens";
      return false;
    }
    plainPort_ = *plainPort;
    return true;
  }

  // The first line of the gateway's standard output, within kStartTime.
  bool firstLine(std::string& line) {
    const auto deadline = Clock::now() + kStartTime;
    for (;;) {
      pollfd entry{.fd = output_, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char byte;
      const ssize_t got = read(output_, &byte, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      if (byte == '\n') return true;
      if (line.size() > 4096) return false;
      line.push_back(byte);
    }
  }

  // Whether the gateway ended within `timeout` (reaped, its status in `status`).
  bool reapedWithin(Clock::duration timeout, int& status) {
    const auto deadline = Clock::now() + timeout;
    // pidfd_open(2) by its number: Debian 12's <sys/pidfd.h> declares it without C linkage.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (handle >= 0) {
      // The handle becomes readable when the process ends.
      pollfd entry{.fd = handle, .events = POLLIN, .revents = 0};
      int ready;
      do {
        ready = poll(&entry, 1, millisecondsUntil(deadline));
      } while (ready < 0 && errno == EINTR);
      close(handle);
      return ready > 0 && waitpid(pid_, &status, 0) == pid_;
    }
    for (;;) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::string address_;
  int plainPort_ = 0;
  std::unique_ptr<MemoryWatch> watch_;
  std::string ended_;
};

// ---- request bodies ----------------------------------------------------------------------------

// A request body of pieces, each repeated a number of times, written out as it is sent.
class Body {
 public:
  Body& add(std::string bytes, std::uint64_t times = 1) {
    length_ += bytes.size() * times;
    if (!bytes.empty() && times > 0) pieces_.push_back({std::move(bytes), times});
    return *this;
  }

  std::uint64_t length() const { return length_; }

  // Writes the next bytes, at most `capacity`: the count, 0 at the end.
  std::size_t next(char* out, std::size_t capacity) {
    std::size_t written = 0;
    while (written < capacity && piece_ < pieces_.size()) {
      const Piece& piece = pieces_[piece_];
      const std::size_t n = std::min(capacity - written, piece.bytes.size() - offset_);
      std::memcpy(out + written, piece.bytes.data() + offset_, n);
      written += n;
      offset_ += n;
      if (offset_ == piece.bytes.size()) {
        offset_ = 0;
        if (++round_ == piece.times) {
          round_ = 0;
          ++piece_;
        }
      }
    }
    return written;
  }

 private:
  struct Piece {
    std::string bytes;
    std::uint64_t times;
  };
  std::vector<Piece> pieces_;
  std::uint64_t length_ = 0;
  std::size_t piece_ = 0;
  std::uint64_t round_ = 0;
  std::size_t offset_ = 0;
};

// `length` bytes of digits, as the block "0123456789..." repeated.
std::pair<std::string, std::uint64_t> digits(std::uint64_t length) {
  std::string block;
  for (int i = 0; i < 10000; ++i) block += "0123456789";
  if (length % block.size() != 0) throw std::logic_error("the length must be a multiple of 100,000");
  const std::uint64_t times = length / block.size();
  return {std::move(block), times};
}

// A JSON object whose member `name` holds `length` digits, after the members `before`.
Body jsonWithLongMember(std::string before, std::string_view name, std::uint64_t length) {
  auto [block, times] = digits(length);
  return std::move(
      Body().add(std::move(before) + "\"" + std::string(name) + "\":\"").add(std::move(block), times).add("\"}"));
}

// The raw deflate text of `input` from a deflate stream of its own, flushed to a byte boundary and
// not final: such texts follow each other as one stream, as no back-reference reaches before its
// own text's start.
std::string deflatedAlone(std::string_view input, int flush) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, input.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, flush);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != (flush == Z_FINISH ? Z_STREAM_END : Z_OK) || stream.avail_in != 0) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

std::string littleEndian32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
  return bytes;
}

constexpr std::string_view kFormParts =
    "--b\r\nContent-Disposition: form-data; name=\"record\"; filename=\"liveness.mp4\"\r\n"
    "Content-Type: video/mp4\r\n\r\nsmall\r\n--b--\r\n";

// A gzip text of the form kFormParts followed by `mebibytes` MiB of "A": the one compressed MiB
// repeated, each copy from a deflate stream of its own, and the trailer's CRC-32 combined from the
// pieces'.
Body gzipForm(std::uint64_t mebibytes) {
  const std::string letters(kMiB, 'A');
  const std::string parts = deflatedAlone(kFormParts, Z_SYNC_FLUSH);
  const std::string mebibyte = deflatedAlone(letters, Z_SYNC_FLUSH);
  const std::string end = deflatedAlone("", Z_FINISH);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(kFormParts.data()), static_cast<uInt>(kFormParts.size()));
  const uLong mebibyteCrc = crc32(0, reinterpret_cast<const Bytef*>(letters.data()), static_cast<uInt>(kMiB));
  for (std::uint64_t i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, mebibyteCrc, static_cast<z_off_t>(kMiB));
  const std::uint64_t inflated = kFormParts.size() + mebibytes * kMiB;
  // ID1 ID2, deflate, no flags, no time, no extra flags, Unix.
  const std::string header("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  return std::move(Body()
                       .add(header + parts)
                       .add(mebibyte, mebibytes)
                       .add(end + littleEndian32(static_cast<std::uint32_t>(crc)) +
                            littleEndian32(static_cast<std::uint32_t>(inflated & 0xffffffffu))));
}

// ---- a raw HTTP/1.1 client ---------------------------------------------------------------------

// Reads one reply from the bytes of its connection: the status line and fields, then the body by
// Content-Length, by chunks, or to the connection's end.
class ReplyReader {
 public:
  // Takes the connection's next bytes; false when they are no HTTP reply.
  bool take(const char* data, std::size_t size) {
    began_ = began_ || size > 0;
    while (size > 0 && !whole_) {
      if (!headDone_) {
        const std::size_t before = head_.size();
        head_.append(data, std::min<std::size_t>(size, kKeptReplyBytes));
        const std::size_t end = head_.find("\r\n\r\n");
        if (end == std::string::npos) {
          if (head_.size() >= kKeptReplyBytes) return false;
          return true;
        }
        const std::size_t used = end + 4 - before;
        head_.resize(end + 4);
        data += used;
        size -= used;
        if (!readHead()) return false;
        continue;
      }
      const std::size_t used = framing_ == Framing::chunked ? takeChunked(data, size) : takeBody(data, size);
      if (used == 0) return false;
      data += used;
      size -= used;
    }
    return true;
  }

  // The connection ended: a body that runs to the end is then whole.
  void ended() {
    if (headDone_ && framing_ == Framing::toClose) whole_ = true;
  }

  bool began() const { return began_; }
  bool whole() const { return whole_; }
  int status() const { return status_; }
  const std::string& body() const { return body_; }
  std::optional<std::string> field(std::string_view name) const {
    auto it = fields_.find(lower(name));
    if (it == fields_.end()) return std::nullopt;
    return it->second;
  }

 private:
  enum class Framing { length, chunked, toClose };
  enum class Chunk { size, data, dataEnd, trailer };

  static std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }

  bool readHead() {
    headDone_ = true;
    if (!head_.starts_with("HTTP/1.") || head_.size() < 12) return false;
    status_ = std::atoi(head_.c_str() + 9);
    if (status_ < 100 || status_ > 599) return false;
    std::istringstream lines(head_);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      fields_[lower(line.substr(0, colon))] = value;
    }
    if (status_ < 200 || status_ == 204 || status_ == 304) {
      // An interim reply comes before the final one; these have no body.
      if (status_ < 200) {
        head_.clear();
        headDone_ = false;
        fields_.clear();
      } else {
        whole_ = true;
      }
      return true;
    }
    if (auto coding = field("Transfer-Encoding"); coding && lower(*coding).find("chunked") != std::string::npos) {
      framing_ = Framing::chunked;
    } else if (auto length = field("Content-Length")) {
      framing_ = Framing::length;
      left_ = std::strtoull(length->c_str(), nullptr, 10);
      whole_ = left_ == 0;
    } else {
      framing_ = Framing::toClose;
    }
    return true;
  }

  void keep(const char* data, std::size_t size) {
    body_.append(data, std::min(size, kKeptReplyBytes - std::min(kKeptReplyBytes, body_.size())));
  }

  std::size_t takeBody(const char* data, std::size_t size) {
    std::size_t n = size;
    if (framing_ == Framing::length) {
      n = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
      left_ -= n;
      whole_ = left_ == 0;
    }
    keep(data, n);
    // Bytes past a whole reply belong to no request of this client: dropped.
    return size;
  }

  std::size_t takeChunked(const char* data, std::size_t size) {
    std::size_t used = 0;
    while (used < size && !whole_) {
      if (chunk_ == Chunk::data) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size - used, left_));
        keep(data + used, n);
        used += n;
        left_ -= n;
        if (left_ == 0) chunk_ = Chunk::dataEnd;
        continue;
      }
      const char c = data[used++];
      if (c != '\n') {
        if (line_.size() > 1024) return 0;
        line_.push_back(c);
        continue;
      }
      if (chunk_ == Chunk::size) {
        left_ = std::strtoull(line_.c_str(), nullptr, 16);
        chunk_ = left_ == 0 ? Chunk::trailer : Chunk::data;
      } else if (chunk_ == Chunk::dataEnd) {
        chunk_ = Chunk::size;
      } else if (line_.empty() || line_ == "\r") {
        whole_ = true;
      }
      line_.clear();
    }
    return whole_ ? size : used;
  }

  bool began_ = false;
  bool headDone_ = false;
  bool whole_ = false;
  std::string head_;
  int status_ = 0;
  std::map<std::string, std::string> fields_;
  Framing framing_ = Framing::toClose;
  Chunk chunk_ = Chunk::size;
  std::string line_;
  std::uint64_t left_ = 0;
  std::string body_;
};

// What one request met.
struct Exchange {
  int status = 0;  // 0: no reply came
  bool whole = false;
  // The gateway ended the connection: after its reply, within kCloseWait of it, or with none.
  bool closed = false;
  bool timedOut = false;
  // What failed on this side (connecting, a reply that is no HTTP), or how the connection ended
  // before a reply ("reset").
  std::string failure;
  std::optional<std::string> retryAfter;
  std::string body;
  std::uint64_t sent = 0;
  Clock::duration took{};

  std::string outcome() const {
    if (status == 0) return failure.empty() ? (timedOut ? "no reply in time" : "no reply") : failure;
    return std::to_string(status) + (whole ? "" : " (cut)");
  }
};

// A connected socket that does not block, or -1 with `failure` set.
int connectTo(const Endpoint& to, Clock::time_point deadline, std::string& failure) {
  const int sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (sock < 0) {
    failure = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(to.port));
  inet_pton(AF_INET, to.address.c_str(), &address.sin_addr);
  int yes = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  if (connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    failure = std::string("connect: ") + std::strerror(errno);
    close(sock);
    return -1;
  }
  pollfd entry{.fd = sock, .events = POLLOUT, .revents = 0};
  int ready;
  do {
    ready = poll(&entry, 1, millisecondsUntil(deadline));
  } while (ready < 0 && errno == EINTR);
  int error = 0;
  socklen_t length = sizeof error;
  if (ready <= 0) {
    failure = "connect: no connection in time";
  } else if (getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    failure = std::string("connect: ") + std::strerror(error);
  } else {
    return sock;
  }
  close(sock);
  return -1;
}

// Sends `head` and then `body` on a new connection while reading what comes back; stops sending
// once the reply begins and reads until the reply is whole or the connection ends. With
// `watchClose`, a whole reply is followed for kCloseWait to see whether the gateway closes.
Exchange exchange(const Endpoint& to, const std::string& head, Body body, Clock::time_point deadline,
                  bool watchClose = false) {
  Exchange result;
  const auto begin = Clock::now();
  const int sock = connectTo(to, deadline, result.failure);
  if (sock < 0) return result;

  ReplyReader reply;
  std::vector<char> out(64 * 1024);
  std::size_t outBegin = 0, outEnd = 0;
  std::size_t headSent = 0;
  bool sending = true;
  std::vector<char> in(64 * 1024);
  std::optional<Clock::time_point> closeDeadline;
  for (;;) {
    if (sending && outBegin == outEnd) {
      outBegin = 0;
      outEnd = std::min(head.size() - headSent, out.size());
      std::memcpy(out.data(), head.data() + headSent, outEnd);
      headSent += outEnd;
      outEnd += body.next(out.data() + outEnd, out.size() - outEnd);
      sending = outEnd > 0;
    }
    const auto until = closeDeadline ? std::min(*closeDeadline, deadline) : deadline;
    pollfd entry{.fd = sock, .events = static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), .revents = 0};
    const int ready = poll(&entry, 1, millisecondsUntil(until));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      result.timedOut = !closeDeadline && Clock::now() >= deadline;
      break;
    }
    if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t got = recv(sock, in.data(), in.size(), 0);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        result.closed = true;
        if (!reply.began()) {
          result.failure = got == 0              ? "closed without a reply"
                           : errno == ECONNRESET ? "reset before a reply"
                                                 : std::string("connection: ") + std::strerror(errno);
        }
        reply.ended();
        break;
      }
      if (closeDeadline) continue;  // past the reply: dropped
      if (!reply.take(in.data(), static_cast<std::size_t>(got))) {
        result.failure = "a reply that is no HTTP";
        break;
      }
      // The gateway answers before the body's end only to refuse it: nothing more is sent.
      sending = false;
      if (reply.whole()) {
        result.took = Clock::now() - begin;
        if (!watchClose) break;
        closeDeadline = Clock::now() + kCloseWait;
      }
      continue;
    }
    if (sending && (entry.revents & POLLOUT) != 0) {
      const ssize_t sent = send(sock, out.data() + outBegin, outEnd - outBegin, MSG_NOSIGNAL);
      if (sent > 0) {
        outBegin += static_cast<std::size_t>(sent);
        result.sent += static_cast<std::uint64_t>(sent);
      } else if (errno != EAGAIN && errno != EINTR) {
        // The gateway closed its side (EPIPE, ECONNRESET): its reply, if any, is still to be read.
        sending = false;
      }
    }
  }
  close(sock);
  if (reply.began() && reply.status() != 0) {
    result.status = reply.status();
    result.whole = reply.whole();
    result.retryAfter = reply.field("Retry-After");
    result.body = reply.body();
  }
  if (!reply.whole()) result.took = Clock::now() - begin;
  return result;
}

std::string requestHead(std::string_view method, std::string_view route, const Endpoint& to, const std::string& token,
                        std::string_view fields, std::optional<std::uint64_t> length) {
  std::string head = std::string(method) + " " + std::string(kBase) + std::string(route) +
                     " HTTP/1.1\r\nHost: " + to.address + ":" + std::to_string(to.port) + "\r\n";
  if (!token.empty()) head += "Authorization: Bearer " + token + "\r\n";
  head += fields;
  if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
  return head + "\r\n";
}

// A new onboarding session's token, or none with `failure` saying why.
std::optional<std::string> sessionToken(const Endpoint& to, Clock::time_point deadline, std::string& failure) {
  Body body;
  body.add(R"({"tenantId":"t","tenantSecret":"s","deviceId":"d","correlationId":"","requestId":""})");
  const auto reply =
      exchange(to, requestHead("POST", kTokenRoute, to, "", "Content-Type: application/json\r\n", body.length()),
               std::move(body), deadline);
  if (reply.status == 200 && reply.whole) {
    const auto doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (doc.is_object() && doc.contains("token") && doc["token"].is_string()) return doc["token"].get<std::string>();
  }
  failure = "no session token (" + reply.outcome() + ")";
  return std::nullopt;
}

// "200 x5, 503 x3": the outcomes of several requests, each with its count.
class Tally {
 public:
  void add(const std::string& outcome) { ++counts_[outcome]; }
  std::string text() const {
    std::string out;
    for (const auto& [outcome, count] : counts_) {
      out += (out.empty() ? "" : ", ") + outcome + " x" + std::to_string(count);
    }
    return out.empty() ? "none" : out;
  }

 private:
  std::map<std::string, int> counts_;
};

// A status that serves the request: done, or refused as the client's fault.
bool served(int status) { return (status >= 200 && status < 300) || (status >= 400 && status < 500); }

// ---- the checks --------------------------------------------------------------------------------

struct Verdict {
  bool passed = true;
  std::string figures;

  void fail() { passed = false; }
  Verdict& operator<<(const std::string& text) {
    figures += text;
    return *this;
  }
};

// A new onboarding session's token for a check, or none with the check failed and saying why.
std::optional<std::string> checkToken(const Endpoint& to, Clock::time_point deadline, Verdict& verdict) {
  std::string failure;
  auto token = sessionToken(to, deadline, failure);
  if (!token) {
    verdict.fail();
    verdict << failure;
  }
  return token;
}

// Appends "; peak N MB" and holds it to `bound` when there is one.
void reportPeak(Verdict& verdict, const Gateway& gateway, std::optional<std::uint64_t> bound) {
  const std::uint64_t peak = gateway.peak();
  verdict << "; peak " + mb(peak);
  if (!bound) return;
  verdict << (peak < *bound ? " (under " : " (NOT under ") + mb(*bound) + ")";
  if (peak >= *bound) verdict.fail();
}

// Waits up to 10 s for the resident memory to come under `bound`, and reports the figure reached.
void reportResidentAfter(Verdict& verdict, const Gateway& gateway, std::uint64_t bound) {
  const auto [figure, took] = gateway.residentUnder(bound, 10s);
  if (figure == 0) {
    verdict << "; the gateway had ended";
    verdict.fail();
    return;
  }
  verdict << "; resident " + mb(figure) + printed(" after %.1f s", seconds(took));
  if (figure >= bound) {
    verdict << " (NOT under " + mb(bound) + " within 10 s)";
    verdict.fail();
  }
}

// A form sent with Content-Encoding: gzip is refused with 415 before its body is read, and the
// connection closed.
Verdict encodedForms(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::string separator;
  for (const std::uint64_t mebibytes : {300, 1024, 2048}) {
    Body body = gzipForm(mebibytes);
    const std::uint64_t length = body.length();
    const auto head =
        requestHead("POST", kVideoRoute, to, *token,
                    "Content-Type: multipart/form-data; boundary=b\r\nContent-Encoding: gzip\r\n", length);
    const auto reply = exchange(to, head, std::move(body), std::min(deadline, Clock::now() + 15s), true);
    const bool ok = reply.status == 415 && reply.closed;
    if (!ok) verdict.fail();
    verdict << printed("%s%llu MiB from %.2f MB of gzip (%.2f MB sent): %s, connection %s", separator.c_str(),
                       static_cast<unsigned long long>(mebibytes), megabytes(length), megabytes(reply.sent),
                       reply.outcome().c_str(), reply.closed ? "closed" : "left open");
    separator = "; ";
  }
  reportPeak(verdict, gateway, 400 * kMB);
  return verdict;
}

// Eight bodies of 120 MB at once: each served or answered 503 with Retry-After, at least one
// served, the peak within 1,200 MB.
Verdict parallelBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClients = 8;
  constexpr std::uint64_t kLength = 120 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::vector<Exchange> replies(kClients);
  {
    std::latch ready(kClients);
    std::vector<std::jthread> clients;
    for (int i = 0; i < kClients; ++i) {
      clients.emplace_back([&, i] {
        Body body = jsonWithLongMember("{", "phoneNumber", kLength);
        const auto head =
            requestHead("POST", kSendCodeRoute, to, *token, "Content-Type: application/json\r\n", body.length());
        ready.arrive_and_wait();
        replies[i] = exchange(to, head, std::move(body), deadline);
      });
    }
  }
  int servedCount = 0, busy = 0;
  Tally tally;
  double slowest = 0;
  for (const Exchange& reply : replies) {
    slowest = std::max(slowest, seconds(reply.took));
    if (reply.status == 503 && reply.retryAfter) {
      ++busy;
      tally.add("503 with Retry-After");
      continue;
    }
    tally.add(reply.status == 503 ? "503 without Retry-After" : reply.outcome());
    if (served(reply.status) && reply.whole) {
      ++servedCount;
    } else {
      verdict.fail();
    }
  }
  if (servedCount == 0) verdict.fail();
  verdict << printed("%d bodies of %.0f MB at once: %d served, %d busy (503); replies %s; slowest %.1f s", kClients,
                     megabytes(kLength), servedCount, busy, tally.text().c_str(), slowest);
  reportPeak(verdict, gateway, 1200 * kMB);
  return verdict;
}

// Thirty-two bodies of 100 MB, one after another: each served, and the resident memory back
// under 300 MB afterwards.
Verdict sequentialBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kRequests = 32;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  Tally tally;
  const auto begin = Clock::now();
  double slowest = 0;
  for (int i = 0; i < kRequests; ++i) {
    if (Clock::now() >= deadline) {
      tally.add("not sent, the check's time having run out");
      verdict.fail();
      continue;
    }
    Body body = jsonWithLongMember("{", "phoneNumber", kLength);
    const auto head =
        requestHead("POST", kSendCodeRoute, to, *token, "Content-Type: application/json\r\n", body.length());
    const auto reply = exchange(to, head, std::move(body), deadline);
    slowest = std::max(slowest, seconds(reply.took));
    tally.add(reply.outcome());
    if (!served(reply.status) || !reply.whole) verdict.fail();
  }
  verdict << printed("%d bodies of %.0f MB one after another in %.1f s (slowest %.1f s): replies %s", kRequests,
                     megabytes(kLength), seconds(Clock::now() - begin), slowest, tally.text().c_str());
  reportPeak(verdict, gateway, std::nullopt);
  reportResidentAfter(verdict, gateway, 300 * kMB);
  return verdict;
}

// Eight sessions each answering the terms with a member of 100 MB more: each refused with a 4xx,
// and the resident memory back under 300 MB afterwards.
Verdict sessionAnswers(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kSessions = 8;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  Tally tally;
  for (int i = 0; i < kSessions; ++i) {
    if (Clock::now() >= deadline) {
      tally.add("not sent, the check's time having run out");
      verdict.fail();
      continue;
    }
    std::string failure;
    const auto token = sessionToken(to, deadline, failure);
    if (!token) {
      tally.add(failure);
      verdict.fail();
      continue;
    }
    Body body = jsonWithLongMember(R"({"isAccept":true,"currentTermsAndConditionId":1,)", "x", kLength);
    const auto head = requestHead("POST", kTermsRoute, to, *token, "Content-Type: application/json\r\n", body.length());
    const auto reply = exchange(to, head, std::move(body), deadline);
    tally.add(reply.outcome());
    if (reply.status < 400 || reply.status >= 500) verdict.fail();
  }
  verdict << printed("%d sessions' terms answers with %.0f MB more: replies %s", kSessions, megabytes(kLength),
                     tally.text().c_str());
  reportPeak(verdict, gateway, std::nullopt);
  reportResidentAfter(verdict, gateway, 300 * kMB);
  return verdict;
}

// One connection sending a request head a byte a second.
struct SlowConnection {
  int sock = -1;
  Clock::time_point opened;
  std::size_t sent = 0;
  ReplyReader reply;
  // When the gateway ended the connection, from its opening.
  std::optional<Clock::duration> closed;
};

// Sixteen connections sending their heads a byte a second take no server from a normal request,
// which is answered within 15 s; each slow connection gets 408 and is closed within 15 s.
Verdict slowHeads(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kSlow = 16;
  constexpr auto kBound = 15s;
  // The slow heads go on for the whole check: longer than a gateway may wait for a head.
  constexpr auto kWatch = 20s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  // The token first: its request would otherwise wait behind the slow ones too.
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::string failure;
  const std::string slowHead =
      "GET /api/v1/Applicant/GetApplicantId HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(1024, 'a') + "\r\n\r\n";
  std::vector<SlowConnection> slow(kSlow);
  for (auto& connection : slow) {
    connection.sock = connectTo(to, deadline, failure);
    connection.opened = Clock::now();
    if (connection.sock < 0) {
      verdict.fail();
      verdict << "a slow connection could not be opened: " + failure + "; ";
    }
  }
  const auto end = std::min(deadline, Clock::now() + kWatch);
  // Sends a byte on each open connection every second and reads what comes back, until each is
  // closed or the watch ends.
  std::jthread slowSender([&] {
    auto nextByte = Clock::now();
    std::vector<char> in(16 * 1024);
    for (;;) {
      const auto now = Clock::now();
      if (now >= end) break;
      std::vector<pollfd> entries;
      std::vector<SlowConnection*> open;
      for (auto& connection : slow) {
        if (connection.sock < 0 || connection.closed) continue;
        if (now >= nextByte && !connection.reply.began() && connection.sent < slowHead.size()) {
          if (send(connection.sock, slowHead.data() + connection.sent, 1, MSG_NOSIGNAL) == 1) ++connection.sent;
        }
        entries.push_back({.fd = connection.sock, .events = POLLIN, .revents = 0});
        open.push_back(&connection);
      }
      if (open.empty()) break;
      if (now >= nextByte) nextByte = now + 1s;
      const int ready = poll(entries.data(), entries.size(), millisecondsUntil(std::min(end, nextByte)));
      if (ready < 0 && errno != EINTR) break;
      for (std::size_t i = 0; ready > 0 && i < entries.size(); ++i) {
        if (entries[i].revents == 0) continue;
        SlowConnection& connection = *open[i];
        const ssize_t got = recv(connection.sock, in.data(), in.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got > 0) {
          connection.reply.take(in.data(), static_cast<std::size_t>(got));
          continue;
        }
        connection.closed = Clock::now() - connection.opened;
      }
    }
  });

  Body none;
  const auto normal =
      exchange(to, requestHead("GET", kApplicantRoute, to, *token, "", std::nullopt), std::move(none), end);
  slowSender.join();
  for (auto& connection : slow) {
    if (connection.sock >= 0) close(connection.sock);
  }

  const bool normalOk = normal.status == 200 && normal.whole && normal.took < kBound;
  if (!normalOk) verdict.fail();
  if (normal.status != 0) {
    verdict << printed("normal request after %d slow heads: %s in %.1f s", kSlow, normal.outcome().c_str(),
                       seconds(normal.took));
  } else {
    verdict << printed("normal request after %d slow heads: %s within %.0f s", kSlow, normal.outcome().c_str(),
                       seconds(kWatch));
  }
  int refused = 0;
  double lastClose = 0;
  Tally tally;
  for (const auto& connection : slow) {
    if (connection.sock < 0) continue;
    const int status = connection.reply.began() ? connection.reply.status() : 0;
    tally.add(status != 0 ? std::to_string(status) : connection.closed ? "closed without a reply" : "no reply");
    if (connection.closed) lastClose = std::max(lastClose, seconds(*connection.closed));
    if (status == 408 && connection.closed && *connection.closed < kBound) ++refused;
  }
  if (refused != kSlow) verdict.fail();
  verdict << printed("; slow heads: %d of %d answered 408 and closed within %.0f s (replies %s", refused, kSlow,
                     seconds(kBound), tally.text().c_str());
  verdict << (lastClose > 0 ? printed("; last closed after %.1f s)", lastClose) : std::string(")"));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

struct Check {
  const char* name;
  // The check's bound on the gateway's memory (its peak, or its resident memory afterwards), from
  // which the ceiling is set.
  std::uint64_t memoryBound;
  Clock::duration budget;
  Verdict (*run)(Gateway&, Clock::time_point);
};

constexpr std::uint64_t kMinimumCeiling = 2000 * kMB;

int usage() {
  std::fprintf(stderr,
               "usage: gateway_load [--gateway PATH] [--check NAME]...\n"
               "Checks a talvex-gateway program's memory and service bounds from outside (default program:\n"
               "%s). --check runs the named checks only: encoded-forms, parallel-bodies,\n"
               "sequential-bodies, session-answers, slow-heads.\n",
               TALVEX_GATEWAY_PROGRAM);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = TALVEX_GATEWAY_PROGRAM;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--gateway" && i + 1 < argc) {
      program = argv[++i];
    } else if (flag == "--check" && i + 1 < argc) {
      only.emplace_back(argv[++i]);
    } else {
      const bool help = flag == "--help" || flag == "-h";
      usage();
      return help ? 0 : 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);

  const Check checks[] = {
      {"encoded-forms", 400 * kMB, 40s, encodedForms},
      {"parallel-bodies", 1200 * kMB, 45s, parallelBodies},
      {"sequential-bodies", 300 * kMB, 300s, sequentialBodies},
      {"session-answers", 300 * kMB, 120s, sessionAnswers},
      {"slow-heads", 300 * kMB, 25s, slowHeads},
  };
  int passed = 0, failed = 0;
  for (const std::string& name : only) {
    if (std::ranges::none_of(checks, [&](const Check& check) { return name == check.name; })) {
      std::fprintf(stderr, "gateway_load: no check \"%s\"\n", name.c_str());
      return usage();
    }
  }
  for (const Check& check : checks) {
    if (!only.empty() && std::ranges::find(only, check.name) == only.end()) continue;
    const auto begin = Clock::now();
    const std::uint64_t available = availableMemory();
    std::uint64_t ceiling = std::max(2 * check.memoryBound, kMinimumCeiling);
    if (available > 0) ceiling = std::min(ceiling, available / 2);
    std::string error;
    auto gateway = Gateway::start(program, ceiling, error);
    Verdict verdict;
    if (!gateway) {
      verdict.fail();
      verdict << error;
    } else {
      verdict = check.run(*gateway, begin + check.budget);
      if (gateway->killedAtCeiling()) {
        verdict.fail();
        verdict << "; killed when its resident memory passed " + mb(gateway->ceiling());
      }
      if (const std::string ended = gateway->stop(); !ended.empty() && !gateway->killedAtCeiling()) {
        verdict.fail();
        verdict << "; the gateway " + ended;
      }
    }
    (verdict.passed ? passed : failed) += 1;
    std::printf("%s: %s: %s; %.1f s\n", check.name, verdict.passed ? "passed" : "FAILED", verdict.figures.c_str(),
                seconds(Clock::now() - begin));
    std::fflush(stdout);
  }
  // This program's own memory stays small: bodies are written as they are sent.
  if (const auto own = memoryOf(getpid())) std::printf("gateway_load's own peak: %s\n", mb(own->peak).c_str());
  std::printf("gateway_load: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
