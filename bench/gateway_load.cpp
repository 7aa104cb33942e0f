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
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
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
constexpr std::string_view kSecureBase = "/SecureOnBoarding/api/v1";
constexpr std::string_view kTermsRoute = "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo";
constexpr std::string_view kVideoRoute = "/onboarding/BiometricTest/UploadLivenessVideo";
constexpr std::string_view kApplicantRoute = "/Applicant/GetApplicantId";
// Routes that answer 200 to what the checks send them: the payload log (any JSON, with or without a
// token), the national-ID upload (a JSON object with a Base64 "image") and the passport approval,
// which keeps its "fullNameAr" in the session as it is sent.
constexpr std::string_view kPayloadLogRoute = "/Auth/LogPayload";
constexpr std::string_view kFrontImageRoute = "/onboarding/NationalId/UploadFrontImage";
constexpr std::string_view kApprovePassportRoute = "/onboarding/Passport/Approve";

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
  // Starts `program` on a loopback address of its own with free ports, recording its requests to
  // `recordFile` when there is one, and watches its memory up to `ceiling`.
  static std::unique_ptr<Gateway> start(const std::string& program, const std::optional<std::string>& recordFile,
                                        std::uint64_t ceiling, std::string& error) {
    std::vector<std::string> arguments;
    if (recordFile) arguments = {"--record", *recordFile};
    // Another program may hold the address's ports: a few addresses are tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
      auto gateway = std::unique_ptr<Gateway>(new Gateway);
      gateway->recordFile_ = recordFile;
      if (gateway->spawn(program, arguments, randomLoopbackAddress(), error)) {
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

  // The plain JSON port and the port of the encrypted envelopes.
  Endpoint plain() const { return {address_, plainPort_}; }
  Endpoint secure() const { return {address_, securePort_}; }
  // The file it records its requests to, if it was given one.
  const std::optional<std::string>& recordFile() const { return recordFile_; }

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

  bool spawn(const std::string& program, const std::vector<std::string>& extra, const std::string& address,
             std::string& error) {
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
    arguments.insert(arguments.end(), extra.begin(), extra.end());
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
    securePort_ = *securePort;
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
  int securePort_ = 0;
  std::optional<std::string> recordFile_;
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

  // Sends the pieces in chunks (Transfer-Encoding: chunked), each call of next() one chunk, and the
  // last chunk after them.
  Body& chunked() {
    chunked_ = true;
    return *this;
  }

  // The bytes of the pieces, without any chunk framing.
  std::uint64_t length() const { return length_; }

  // Writes the next bytes, at most `capacity`: the count, 0 at the end. A chunked body writes
  // nothing when `capacity` cannot take a chunk's framing (the request head then fills the rest of
  // the caller's buffer, which comes back with room).
  std::size_t next(char* out, std::size_t capacity) {
    if (!chunked_) return nextBytes(out, capacity);
    // "%08zx\r\n", the bytes, "\r\n"; the last chunk "0\r\n\r\n".
    constexpr std::size_t kFraming = 12;
    constexpr std::string_view kLastChunk = "0\r\n\r\n";
    if (lastChunkSent_ || capacity <= kFraming) return 0;
    const std::size_t n = nextBytes(out + 10, capacity - kFraming);
    if (n == 0) {
      std::memcpy(out, kLastChunk.data(), kLastChunk.size());
      lastChunkSent_ = true;
      return kLastChunk.size();
    }
    std::array<char, 17> size;
    std::snprintf(size.data(), size.size(), "%08zx", n);
    std::memcpy(out, size.data(), 8);
    std::memcpy(out + 8, "\r\n", 2);
    std::memcpy(out + 10 + n, "\r\n", 2);
    return n + kFraming;
  }

 private:
  struct Piece {
    std::string bytes;
    std::uint64_t times;
  };

  std::size_t nextBytes(char* out, std::size_t capacity) {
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

  std::vector<Piece> pieces_;
  std::uint64_t length_ = 0;
  std::size_t piece_ = 0;
  std::uint64_t round_ = 0;
  std::size_t offset_ = 0;
  bool chunked_ = false;
  bool lastChunkSent_ = false;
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

// The parts of a small liveness-video form (boundary "b"): the file part the route looks for.
constexpr std::string_view kVideoPart =
    "--b\r\nContent-Disposition: form-data; name=\"record\"; filename=\"liveness.mp4\"\r\n"
    "Content-Type: video/mp4\r\n\r\nsmall\r\n";
constexpr std::string_view kFormEnd = "--b--\r\n";

// A gzip text of `prefix` followed by `mebibytes` MiB of "A": the one compressed MiB repeated, each
// copy from a deflate stream of its own, and the trailer's CRC-32 combined from the pieces'.
Body gzipText(std::string_view prefix, std::uint64_t mebibytes) {
  const std::string letters(kMiB, 'A');
  const std::string start = deflatedAlone(prefix, Z_SYNC_FLUSH);
  const std::string mebibyte = deflatedAlone(letters, Z_SYNC_FLUSH);
  const std::string end = deflatedAlone("", Z_FINISH);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(prefix.data()), static_cast<uInt>(prefix.size()));
  const uLong mebibyteCrc = crc32(0, reinterpret_cast<const Bytef*>(letters.data()), static_cast<uInt>(kMiB));
  for (std::uint64_t i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, mebibyteCrc, static_cast<z_off_t>(kMiB));
  const std::uint64_t inflated = prefix.size() + mebibytes * kMiB;
  // ID1 ID2, deflate, no flags, no time, no extra flags, Unix.
  const std::string header("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  return std::move(Body()
                       .add(header + start)
                       .add(mebibyte, mebibytes)
                       .add(end + littleEndian32(static_cast<std::uint32_t>(crc)) +
                            littleEndian32(static_cast<std::uint32_t>(inflated & 0xffffffffu))));
}

// A gzip text of a small liveness-video form followed by `mebibytes` MiB of "A" past its closing
// boundary.
Body gzipForm(std::uint64_t mebibytes) { return gzipText(std::string(kVideoPart) + std::string(kFormEnd), mebibytes); }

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

// A request head for `target` as it is sent (no base added), with `fields` (each ending in CRLF)
// and, given `length`, a Content-Length.
std::string requestHeadFor(std::string_view method, std::string_view target, const Endpoint& to,
                           const std::string& token, std::string_view fields, std::optional<std::uint64_t> length) {
  std::string head = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: " + to.address + ":" +
                     std::to_string(to.port) + "\r\n";
  if (!token.empty()) head += "Authorization: Bearer " + token + "\r\n";
  head += fields;
  if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
  return head + "\r\n";
}

// A request head for `route` below the plain base.
std::string requestHead(std::string_view method, std::string_view route, const Endpoint& to, const std::string& token,
                        std::string_view fields, std::optional<std::uint64_t> length) {
  return requestHeadFor(method, std::string(kBase) + std::string(route), to, token, fields, length);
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
  void merge(const Tally& other) {
    for (const auto& [outcome, count] : other.counts_) counts_[outcome] += count;
  }
  bool empty() const { return counts_.empty(); }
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

// The token of a new onboarding session for the next of a check's sessions, or none with the check
// failed and why tallied (its time having run out, or the token route's failure).
std::optional<std::string> nextSessionToken(const Endpoint& to, Clock::time_point deadline, Tally& tally,
                                            Verdict& verdict) {
  std::string failure = "not sent, the check's time having run out";
  auto token = Clock::now() < deadline ? sessionToken(to, deadline, failure) : std::nullopt;
  if (!token) {
    tally.add(failure);
    verdict.fail();
  }
  return token;
}

// What came of a check's bodies sent one after another: their replies, and how long they took.
struct SentInTurn {
  Tally tally;
  Clock::duration took{};
  Clock::duration slowest{};
};

// `count` JSON bodies, each an object of one member `member` of `length` bytes, posted to `route` one
// after another, each on a new connection (with `token` when it is not empty): each must be answered
// `expected`, else the check fails.
SentInTurn postOneAfterAnother(const Endpoint& to, std::string_view route, const std::string& token,
                               std::string_view member, std::uint64_t length, int count, int expected,
                               Clock::time_point deadline, Verdict& verdict) {
  SentInTurn sent;
  const auto begin = Clock::now();
  for (int i = 0; i < count; ++i) {
    if (Clock::now() >= deadline) {
      sent.tally.add("not sent, the check's time having run out");
      verdict.fail();
      continue;
    }
    Body body = jsonWithLongMember("{", member, length);
    const auto head = requestHead("POST", route, to, token, "Content-Type: application/json\r\n", body.length());
    const auto reply = exchange(to, head, std::move(body), deadline);
    sent.slowest = std::max(sent.slowest, reply.took);
    sent.tally.add(reply.outcome());
    if (reply.status != expected || !reply.whole) verdict.fail();
  }
  sent.took = Clock::now() - begin;
  return sent;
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

// Eight bodies of 120 MB at once to the payload log: each served (200, as the route answers them)
// or answered 503 with Retry-After, at least one served, the peak within 1,200 MB.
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
        Body body = jsonWithLongMember("{", "message", kLength);
        const auto head =
            requestHead("POST", kPayloadLogRoute, to, *token, "Content-Type: application/json\r\n", body.length());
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
    if (reply.status == 200 && reply.whole) {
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

// Sixteen bodies of 100 MB to the payload log, one after another, each on a new connection: each
// served (200), and the resident memory back under 300 MB afterwards. The port's sixteen threads take
// new connections in turn, so each thread serves one body; what a thread kept of its body shows once
// for each of them.
Verdict sequentialBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kRequests = 16;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const auto sent =
      postOneAfterAnother(to, kPayloadLogRoute, *token, "message", kLength, kRequests, 200, deadline, verdict);
  verdict << printed("%d bodies of %.0f MB one after another in %.1f s (slowest %.1f s): replies %s", kRequests,
                     megabytes(kLength), seconds(sent.took), seconds(sent.slowest), sent.tally.text().c_str());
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
    const auto token = nextSessionToken(to, deadline, tally, verdict);
    if (!token) continue;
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

// Sends all of `bytes` on a connection that does not block, within `deadline`.
bool sendAll(int sock, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN) return false;
    pollfd entry{.fd = sock, .events = POLLOUT, .revents = 0};
    if (poll(&entry, 1, millisecondsUntil(deadline)) == 0) return false;
  }
  return true;
}

// "405 in 0.1 s, closed": a reply, how long it took, and whether the gateway closed the connection
// after it.
std::string outcomeAndClose(const Exchange& reply) {
  if (reply.status == 0) return reply.outcome();
  return reply.outcome() + (reply.status == 503 && !reply.retryAfter ? " without Retry-After" : "") +
         printed(" in %.1f s, ", seconds(reply.took)) + (reply.closed ? "closed" : "left open");
}

// A request the gateway refuses, its body unread or read in part: a status among `statuses` (503
// only with Retry-After), never a 500, and the connection closed after the reply.
struct Refusal {
  std::string what;
  bool secure = false;  // sent to the port of the encrypted envelopes
  std::string method;
  std::string target;
  std::string fields;
  std::function<Body()> body;  // made as the request is sent
  bool chunked = false;
  std::vector<int> statuses;
};

Exchange sendRefusal(const Gateway& gateway, const Refusal& refusal, Clock::time_point deadline) {
  const Endpoint to = refusal.secure ? gateway.secure() : gateway.plain();
  Body body = refusal.body();
  std::string fields = refusal.fields;
  if (refusal.chunked) {
    body.chunked();
    fields += "Transfer-Encoding: chunked\r\n";
  } else {
    fields += "Content-Length: " + std::to_string(body.length()) + "\r\n";
  }
  return exchange(to, requestHeadFor(refusal.method, refusal.target, to, "", fields, std::nullopt), std::move(body),
                  deadline, true);
}

bool refusedAsExpected(const Refusal& refusal, const Exchange& reply) {
  const bool listed = std::ranges::find(refusal.statuses, reply.status) != refusal.statuses.end();
  return listed && (reply.status != 503 || reply.retryAfter) && reply.whole && reply.closed;
}

std::string statusList(const std::vector<int>& statuses) {
  std::string out;
  for (const int status : statuses) {
    out += (out.empty() ? "" : " or ") + std::to_string(status) + (status == 503 ? " with Retry-After" : "");
  }
  return out;
}

// A gzip body of 1 GiB once inflated (about 1 MB as sent), a JSON text that the payload log would
// take but for its length.
Body gibibyteOfGzip() { return gzipText(R"({"message":")", 1024); }

// Requests that the server library would read itself, past the gateway's counted reader: a method
// the gateway has no handler for, and targets with an encoded line break, which no route pattern
// matches. Each is a refusal: 405 for the method, and for the targets the refusals of a body read
// through the counted reader (413 once 1 GiB of gzip passes the request limit, or 503 when the bytes
// held at once cannot take it).
std::vector<Refusal> libraryRefusals(bool atOnce) {
  const std::string gzip = "Content-Type: application/json\r\nContent-Encoding: gzip\r\n";
  const std::string log = std::string(kBase) + std::string(kPayloadLogRoute);
  const std::string secureLog = std::string(kSecureBase) + std::string(kPayloadLogRoute);
  const std::vector<int> bodyRefused{413, 503};
  if (atOnce) {
    return {
        {"PRI with 1 GiB of gzip", false, "PRI", "/x", gzip, gibibyteOfGzip, false, {405}},
        {"the encrypted payload log with %0A and 1 GiB of gzip", true, "POST", secureLog + "%0A", gzip, gibibyteOfGzip,
         false, bodyRefused},
        {"the payload log with %0D and 1 GiB of gzip, chunked", false, "POST", log + "%0D", gzip, gibibyteOfGzip, true,
         bodyRefused},
    };
  }
  return {
      {"PRI with 1 GiB of gzip", false, "PRI", "/x", gzip, gibibyteOfGzip, false, {405}},
      {"the payload log with %0A and 1 GiB of gzip", false, "POST", log + "%0A", gzip, gibibyteOfGzip, false,
       bodyRefused},
      {"the encrypted payload log with %0D and 1 GiB of gzip, chunked", true, "POST", secureLog + "%0D", gzip,
       gibibyteOfGzip, true, bodyRefused},
      {"PRI declaring 200 MiB, not encoded",
       false,
       "PRI",
       "/x",
       "Content-Type: application/octet-stream\r\n",
       [] { return std::move(Body().add(std::string(kMiB, 'x'), 200)); },
       false,
       {405}},
  };
}

// Each refusal one at a time: refused as expected, the peak under 400 MB.
Verdict libraryRefusalsOneAtATime(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  std::string separator;
  for (const Refusal& refusal : libraryRefusals(false)) {
    const auto reply = sendRefusal(gateway, refusal, std::min(deadline, Clock::now() + 30s));
    if (!refusedAsExpected(refusal, reply)) verdict.fail();
    verdict << printed("%s%s (%.2f MB sent): %s (expected %s, closed); peak so far %s", separator.c_str(),
                       refusal.what.c_str(), megabytes(reply.sent), outcomeAndClose(reply).c_str(),
                       statusList(refusal.statuses).c_str(), mb(gateway.peak()).c_str());
    separator = "; ";
  }
  reportPeak(verdict, gateway, 400 * kMB);
  if (const auto resident = gateway.resident()) verdict << "; resident after " + mb(*resident);
  return verdict;
}

// Three of them at once, on both ports: each refused as expected, the peak under 600 MB.
Verdict libraryRefusalsAtOnce(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const auto refusals = libraryRefusals(true);
  std::vector<Exchange> replies(refusals.size());
  {
    std::latch ready(static_cast<std::ptrdiff_t>(refusals.size()));
    std::vector<std::jthread> clients;
    for (std::size_t i = 0; i < refusals.size(); ++i) {
      clients.emplace_back([&, i] {
        ready.arrive_and_wait();
        replies[i] = sendRefusal(gateway, refusals[i], std::min(deadline, Clock::now() + 30s));
      });
    }
  }
  verdict << "at once: ";
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    if (!refusedAsExpected(refusals[i], replies[i])) verdict.fail();
    verdict << printed("%s%s: %s (expected %s, closed)", i == 0 ? "" : "; ", refusals[i].what.c_str(),
                       outcomeAndClose(replies[i]).c_str(), statusList(refusals[i].statuses).c_str());
  }
  reportPeak(verdict, gateway, 600 * kMB);
  return verdict;
}

// A form whose one text field (no file name) holds 100 MiB of 0x01 bytes, beside the video part the
// route looks for: the route's own answer (200), the peak under 600 MB.
Verdict formTextField(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  Body body;
  body.add(std::string(kVideoPart) + "--b\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\n")
      .add(std::string(kMiB, '\x01'), 100)
      .add("\r\n" + std::string(kFormEnd));
  const std::uint64_t length = body.length();
  const auto head =
      requestHead("POST", kVideoRoute, to, *token, "Content-Type: multipart/form-data; boundary=b\r\n", length);
  const auto reply = exchange(to, head, std::move(body), deadline);
  if (reply.status != 200 || !reply.whole) verdict.fail();
  verdict << printed("a liveness form with a text field of 100 MiB of 0x01 bytes (%.0f MB): %s", megabytes(length),
                     reply.outcome().c_str());
  verdict << (reply.status != 0 ? printed(" in %.1f s (expected 200)", seconds(reply.took))
                                : std::string(" (expected 200)"));
  reportPeak(verdict, gateway, 600 * kMB);
  return verdict;
}

// One client of keepAliveClients(): a small request on its keep-alive connection, the next once the
// last is answered and its time has come; a connection the gateway closed is opened again for the
// next request, and a request whose connection closed before any of its reply is sent once more on
// a new one (as an HTTP client does with a connection it reuses).
struct KeptClient {
  int sock = -1;
  ReplyReader reply;
  std::optional<Clock::time_point> sentAt;  // of the request waiting for its reply
  bool resent = false;
  Clock::time_point nextSend = Clock::time_point::max();
  int sent = 0, answered = 0, reopened = 0, resends = 0;
  Clock::duration slowest{};
  std::optional<Clock::duration> firstAnswer;
  Tally failures;

  void closeConnection() {
    if (sock >= 0) close(sock);
    sock = -1;
  }
};

// Sixteen keep-alive connections each sending a small request every 2 s, then a seventeenth
// client's request: that one answered (200) within 10 s, and every request of the sixteen answered
// (200) within 10 s, before and after it.
Verdict keepAliveClients(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kKept = 16;
  constexpr auto kInterval = 2s;
  constexpr auto kBound = 10s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string request = requestHead("GET", kApplicantRoute, to, *token, "", std::nullopt);

  std::vector<KeptClient> clients(kKept + 1);
  KeptClient& late = clients.back();
  const auto kept = [&] { return std::span(clients).first(kKept); };
  const auto begin = Clock::now();
  // Spread over the interval: the gateway's listening socket queues only a few connections at once.
  for (int i = 0; i < kKept; ++i) clients[i].nextSend = begin + Clock::duration(kInterval) * i / kKept;
  // The late client comes once each of the sixteen was answered, or after 3 s, and is waited for
  // until kBound and a round past its request. The sixteen send until a round after its answer (or
  // that time), and their last replies are waited for up to kBound more.
  const auto lateBy = begin + 3s;
  std::optional<Clock::time_point> lateSentAt;
  auto stopSending = deadline;
  std::optional<Clock::time_point> end;

  auto sendOn = [&](KeptClient& client, Clock::time_point now) {
    std::string failure;
    if (client.sock < 0) {
      client.sock = connectTo(to, std::min(deadline, now + kBound), failure);
      if (client.sock < 0) {
        client.failures.add(failure);
        return false;
      }
      if (client.sent > 1 || client.resent) ++client.reopened;
    }
    if (!sendAll(client.sock, request, std::min(deadline, now + kBound))) {
      client.failures.add("the request could not be sent");
      client.closeConnection();
      return false;
    }
    client.reply = ReplyReader();
    return true;
  };
  auto send = [&](KeptClient& client, Clock::time_point now) {
    ++client.sent;
    client.nextSend = now + kInterval;
    if (sendOn(client, now)) client.sentAt = now;
  };

  std::vector<char> in(16 * 1024);
  for (;;) {
    auto now = Clock::now();
    if (!lateSentAt &&
        (now >= lateBy || std::ranges::all_of(kept(), [](const KeptClient& c) { return c.answered > 0; }))) {
      lateSentAt = now;
      send(late, now);
      late.nextSend = Clock::time_point::max();
      stopSending = std::min(deadline, now + kBound + kInterval);
    }
    for (KeptClient& client : kept()) {
      if (!client.sentAt && now >= client.nextSend && now < stopSending) send(client, now);
    }
    if (now >= stopSending) {
      if (!end) end = std::min(deadline, now + kBound);
      const bool waiting = std::ranges::any_of(kept(), [](const KeptClient& c) { return c.sentAt.has_value(); });
      if (!waiting || now >= *end) break;
    }

    std::vector<pollfd> entries;
    std::vector<KeptClient*> open;
    auto wake = end.value_or(stopSending);
    if (!lateSentAt) wake = std::min(wake, lateBy);
    for (KeptClient& client : clients) {
      if (!client.sentAt && client.nextSend < stopSending) wake = std::min(wake, client.nextSend);
      if (client.sock < 0) continue;
      entries.push_back({.fd = client.sock, .events = POLLIN, .revents = 0});
      open.push_back(&client);
    }
    const int ready = poll(entries.data(), entries.size(), millisecondsUntil(wake));
    if (ready < 0 && errno != EINTR) break;
    now = Clock::now();
    for (std::size_t i = 0; ready > 0 && i < entries.size(); ++i) {
      if (entries[i].revents == 0) continue;
      KeptClient& client = *open[i];
      const ssize_t got = recv(client.sock, in.data(), in.size(), 0);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        client.closeConnection();
        if (!client.sentAt) continue;  // closed while idle: opened again for the next request
        if (!client.reply.began() && !client.resent) {
          client.resent = true;
          ++client.resends;
          if (!sendOn(client, now)) client.sentAt.reset();
          continue;
        }
        client.failures.add(client.reply.began() ? "a reply cut short" : "closed without a reply");
        client.sentAt.reset();
        continue;
      }
      if (!client.sentAt || !client.reply.take(in.data(), static_cast<std::size_t>(got))) {
        client.failures.add(client.sentAt ? "a reply that is no HTTP" : "bytes with no request waiting");
        client.sentAt.reset();
        client.closeConnection();
        continue;
      }
      if (!client.reply.whole()) continue;
      const auto took = now - *client.sentAt;
      client.sentAt.reset();
      client.resent = false;
      client.slowest = std::max(client.slowest, took);
      if (client.reply.status() == 200 && took <= kBound) {
        ++client.answered;
        if (!client.firstAnswer) client.firstAnswer = took;
      } else {
        client.failures.add(client.reply.status() == 200 ? printed("200 after %.1f s", seconds(took))
                                                         : std::to_string(client.reply.status()));
      }
      if (auto connection = client.reply.field("Connection"); connection && *connection == "close") {
        client.closeConnection();
      }
      if (&client == &late) stopSending = std::min(stopSending, now + kInterval + 500ms);
    }
  }

  int sent = 0, answered = 0, reopened = 0, resends = 0;
  Clock::duration slowest{};
  Tally failures;
  for (KeptClient& client : clients) {
    if (client.sentAt) client.failures.add(printed("no reply within %.0f s", seconds(Clock::now() - *client.sentAt)));
    client.closeConnection();
    if (&client == &late) continue;
    sent += client.sent;
    answered += client.answered;
    reopened += client.reopened;
    resends += client.resends;
    slowest = std::max(slowest, client.slowest);
    failures.merge(client.failures);
  }
  if (late.answered != 1 || answered != sent) verdict.fail();
  if (!lateSentAt) {
    verdict << "the 17th request was never sent";
  } else if (late.firstAnswer) {
    verdict << printed("17th client: 200 in %.1f s", seconds(*late.firstAnswer));
  } else {
    verdict << "17th client: " + late.failures.text();
  }
  verdict << printed(
      " (bound %.0f s); the 16 keep-alive clients: %d of %d requests answered 200 within %.0f s "
      "(slowest %.1f s; connections opened again %d, requests sent again %d)",
      seconds(kBound), answered, sent, seconds(kBound), seconds(slowest), reopened, resends);
  if (!failures.empty()) verdict << "; their other outcomes: " + failures.text();
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// A passport approval whose Arabic name is an object of `members` empty objects, named by their
// numbers: {"fullNameAr":{"0":{},"1":{},…}}.
Body emptyObjectsAsName(int members) {
  std::string text = R"({"fullNameAr":{)";
  for (int i = 0; i < members; ++i) text += (i == 0 ? "\"" : ",\"") + std::to_string(i) + "\":{}";
  return std::move(Body().add(text + "}}"));
}

// A thousand sessions, each keeping as the passport's Arabic name an object of 3,000 empty objects
// (which the per-session bound counts at some 60 KB), or, when that is refused as more than a
// session keeps (413), the largest such object that is taken, found by halving on the first
// session: the resident memory under 150 MB afterwards.
Verdict sessionShapes(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kSessions = 1000;
  constexpr int kMembers = 3000;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  auto approve = [&](const std::string& token, int members) {
    Body body = emptyObjectsAsName(members);
    const auto head =
        requestHead("POST", kApprovePassportRoute, to, token, "Content-Type: application/json\r\n", body.length());
    return exchange(to, head, std::move(body), deadline);
  };
  const auto first = checkToken(to, deadline, verdict);
  if (!first) return verdict;
  int members = kMembers;
  const auto reply = approve(*first, kMembers);
  if (reply.status == 413) {
    // A refused call leaves the session as it was, and a larger object taken replaces a smaller one.
    int taken = 0, refused = kMembers;
    // Within a thirty-second part of the size refused.
    while (refused - taken > std::max(1, refused / 32) && Clock::now() < deadline) {
      const int middle = (taken + refused) / 2;
      const auto probe = approve(*first, middle);
      if (probe.status == 200) {
        taken = middle;
      } else if (probe.status == 413) {
        refused = middle;
      } else {
        verdict.fail();
        verdict << printed("%d members: %s; ", middle, probe.outcome().c_str());
        break;
      }
    }
    members = taken;
    verdict << printed("%d members refused (413), %d taken; ", kMembers, members);
  } else if (reply.status != 200) {
    verdict.fail();
    verdict << printed("%d members: %s; ", kMembers, reply.outcome().c_str());
  }
  if (members == 0) {
    verdict.fail();
    verdict << "no object of empty objects was taken";
    return verdict;
  }
  Tally tally;
  tally.add("200");
  for (int i = 1; i < kSessions; ++i) {
    const auto token = nextSessionToken(to, deadline, tally, verdict);
    if (!token) continue;
    const auto answer = approve(*token, members);
    tally.add(answer.outcome());
    if (answer.status != 200) verdict.fail();
  }
  verdict << printed("%d sessions each keeping an object of %d empty objects: replies %s", kSessions, members,
                     tally.text().c_str());
  reportPeak(verdict, gateway, std::nullopt);
  reportResidentAfter(verdict, gateway, 150 * kMB);
  return verdict;
}

// A client that sends request heads declaring a body and nothing more: when the gateway ends the
// connection, it opens another.
struct HeadOnlyClient {
  std::uint64_t declared;
  int heads = 0;
  Tally replies;
};

void sendHeadsOnly(const Endpoint& to, HeadOnlyClient& client, const std::atomic<bool>& stop, Clock::time_point end,
                   std::latch& firstSent) {
  bool counted = false;
  const auto arrive = [&] {
    if (!std::exchange(counted, true)) firstSent.count_down();
  };
  const std::string head =
      requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", client.declared);
  std::vector<char> in(16 * 1024);
  while (!stop && Clock::now() < end) {
    std::string failure;
    const int sock = connectTo(to, end, failure);
    if (sock < 0) {
      client.replies.add(failure);
      break;
    }
    if (!sendAll(sock, head, end)) {
      client.replies.add("the head could not be sent");
      close(sock);
      break;
    }
    ++client.heads;
    arrive();
    ReplyReader reply;
    bool ended = false;
    while (!stop && !ended) {
      pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, std::min(millisecondsUntil(end), 100));
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) {
        if (Clock::now() >= end) break;
        continue;
      }
      const ssize_t got = recv(sock, in.data(), in.size(), 0);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      ended = got <= 0 || !reply.take(in.data(), static_cast<std::size_t>(got));
    }
    close(sock);
    if (ended) client.replies.add(reply.began() ? std::to_string(reply.status()) : "closed without a reply");
  }
  arrive();
}

// Two clients sending only request heads, one declaring 128 MiB and one 64 MiB, while a third
// makes small requests to the payload log for 15 s: at most one in ten refused with 503, the rest
// served (200).
Verdict declaredLengths(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kWatch = 15s;
  constexpr auto kPace = 100ms;
  constexpr int kMostRequests = 150;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  std::array<HeadOnlyClient, 2> headsOnly{{{128 * kMiB, 0, {}}, {64 * kMiB, 0, {}}}};
  std::atomic<bool> stop{false};
  std::latch firstSent(static_cast<std::ptrdiff_t>(headsOnly.size()));
  Tally tally;
  int requests = 0, busy = 0, served = 0;
  Clock::duration slowest{};
  {
    std::vector<std::jthread> senders;
    for (HeadOnlyClient& client : headsOnly) {
      senders.emplace_back([&, one = &client] { sendHeadsOnly(to, *one, stop, deadline, firstSent); });
    }
    firstSent.wait();
    const auto begin = Clock::now();
    const auto end = std::min(deadline, begin + kWatch);
    for (auto next = begin; requests < kMostRequests && Clock::now() < end; next += kPace) {
      std::this_thread::sleep_until(next);
      Body body;
      body.add(R"({"message":"small"})");
      const auto head =
          requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", body.length());
      const auto reply = exchange(to, head, std::move(body), std::min(deadline, Clock::now() + 10s));
      ++requests;
      slowest = std::max(slowest, reply.took);
      if (reply.status == 503) {
        ++busy;
        tally.add(reply.retryAfter ? "503 with Retry-After" : "503 without Retry-After");
      } else {
        tally.add(reply.outcome());
        if (reply.status == 200 && reply.whole) ++served;
      }
    }
    stop = true;
  }
  if (busy * 10 > requests || served + busy != requests || requests == 0) verdict.fail();
  verdict << printed(
      "beside heads declaring 128 MiB and 64 MiB (sent %d and %d times; their replies %s and %s): "
      "%d small requests, %d refused with 503 (at most one in ten); replies %s; slowest %.1f s",
      headsOnly[0].heads, headsOnly[1].heads, headsOnly[0].replies.text().c_str(), headsOnly[1].replies.text().c_str(),
      requests, busy, tally.text().c_str(), seconds(slowest));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Heads under the 64 KiB bound with one header line of 9,000 bytes (past the server library's
// 8,192), with and without a body: 431 and the connection closed.
Verdict longHeaderLine(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::size_t kLine = 9000;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  // "X-Long: " and CRLF around the value.
  const std::string field = "X-Long: " + std::string(kLine - 10, 'a') + "\r\n";
  struct Case {
    const char* what;
    const char* method;
    std::string_view route;
    const char* body;
  };
  const Case cases[] = {
      {"a GET", "GET", kApplicantRoute, nullptr},
      {"a POST with a small body", "POST", kPayloadLogRoute, R"({"message":"small"})"},
  };
  std::string separator;
  for (const Case& c : cases) {
    Body body;
    std::optional<std::uint64_t> length;
    std::string fields = field;
    if (c.body != nullptr) {
      body.add(c.body);
      length = body.length();
      fields += "Content-Type: application/json\r\n";
    }
    const auto head = requestHead(c.method, c.route, to, "", fields, length);
    const auto reply = exchange(to, head, std::move(body), std::min(deadline, Clock::now() + 10s), true);
    if (reply.status != 431 || !reply.whole || !reply.closed) verdict.fail();
    verdict << printed("%s%s with a header line of %zu bytes (head %zu bytes): %s (expected 431, closed)",
                       separator.c_str(), c.what, kLine, head.size(), outcomeAndClose(reply).c_str());
    separator = "; ";
  }
  return verdict;
}

// Eight bodies of 100 MB to the national-ID upload, one after another, without a token: each
// refused for the token (401), the peak under 400 MB (the JSON of a refused request is not read).
Verdict refusedTokenBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kRequests = 8;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto sent = postOneAfterAnother(to, kFrontImageRoute, "", "image", kLength, kRequests, 401, deadline, verdict);
  verdict << printed("%d uploads of %.0f MB without a token in %.1f s (slowest %.1f s): replies %s (expected 401)",
                     kRequests, megabytes(kLength), seconds(sent.took), seconds(sent.slowest),
                     sent.tally.text().c_str());
  reportPeak(verdict, gateway, 400 * kMB);
  return verdict;
}

// The size of a file, or 0.
std::uint64_t fileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

// A gateway recording its requests (--record) takes a body of 100 MiB of 0x01 bytes (each written
// to the record as a six-byte escape) to the payload log while another client makes small requests
// every 250 ms: the body served (200), each small request answered (200) within 5 s until the
// record holds the body (or 5 s after its reply), the peak under 600 MB.
Verdict recordEscapes(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::uint64_t kLength = 100 * kMiB;
  constexpr auto kBound = 5s;
  constexpr auto kPace = 250ms;
  constexpr int kMostRequests = 400;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token || !gateway.recordFile()) return verdict;
  const std::string record = *gateway.recordFile();
  Exchange large;
  std::atomic<bool> answered{false};
  Tally tally;
  int requests = 0, inTime = 0;
  Clock::duration slowest{};
  std::optional<Clock::time_point> answeredAt;
  {
    std::jthread sender([&] {
      Body body;
      body.add(std::string(kMiB, '\x01'), kLength / kMiB);
      const auto head =
          requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", body.length());
      large = exchange(to, head, std::move(body), deadline);
      answered = true;
    });
    // Small requests until the large body is answered and the record holds it, its size the same
    // for 500 ms (or 5 s after the reply).
    std::uint64_t lastSize = 0;
    auto sizeSince = Clock::now();
    for (auto next = Clock::now(); requests < kMostRequests && Clock::now() < deadline; next += kPace) {
      std::this_thread::sleep_until(next);
      const auto now = Clock::now();
      if (const auto size = fileSize(record); size != lastSize) {
        lastSize = size;
        sizeSince = now;
      }
      if (answered && !answeredAt) answeredAt = now;
      if (answeredAt && ((lastSize >= kLength && now - sizeSince >= 500ms) || now - *answeredAt >= 5s)) break;
      Body none;
      const auto reply =
          exchange(to, requestHead("GET", kApplicantRoute, to, *token, "", std::nullopt), std::move(none), deadline);
      ++requests;
      slowest = std::max(slowest, reply.took);
      tally.add(reply.outcome());
      if (reply.status == 200 && reply.whole && reply.took <= kBound) ++inTime;
    }
  }
  if (large.status != 200 || !large.whole || inTime != requests || requests == 0) verdict.fail();
  verdict << printed("a body of 100 MiB of 0x01 bytes: %s", large.outcome().c_str());
  if (large.status != 0) verdict << printed(" in %.1f s", seconds(large.took));
  verdict << printed(
      "; beside it %d small requests, %d answered 200 within %.0f s (replies %s; slowest %.1f s); "
      "record %s",
      requests, inTime, seconds(kBound), tally.text().c_str(), seconds(slowest), mb(fileSize(record)).c_str());
  reportPeak(verdict, gateway, 600 * kMB);
  return verdict;
}

struct Check {
  const char* name;
  // The check's bound on the gateway's memory (its peak, or its resident memory afterwards), from
  // which the ceiling is set.
  std::uint64_t memoryBound;
  Clock::duration budget;
  Verdict (*run)(Gateway&, Clock::time_point);
  // The gateway records its requests (--record) to a file in a folder of its own, removed after.
  bool records = false;
};

constexpr Check kChecks[] = {
    {"encoded-forms", 400 * kMB, 40s, encodedForms},
    {"parallel-bodies", 1200 * kMB, 45s, parallelBodies},
    {"sequential-bodies", 300 * kMB, 150s, sequentialBodies},
    {"session-answers", 300 * kMB, 120s, sessionAnswers},
    {"slow-heads", 300 * kMB, 25s, slowHeads},
    {"library-refusals", 400 * kMB, 90s, libraryRefusalsOneAtATime},
    {"library-refusals-at-once", 600 * kMB, 40s, libraryRefusalsAtOnce},
    {"form-text-field", 600 * kMB, 60s, formTextField},
    {"keep-alive-clients", 300 * kMB, 40s, keepAliveClients},
    {"session-shapes", 150 * kMB, 60s, sessionShapes},
    {"declared-lengths", 300 * kMB, 30s, declaredLengths},
    {"long-header-line", 300 * kMB, 25s, longHeaderLine},
    {"refused-token-bodies", 400 * kMB, 120s, refusedTokenBodies},
    {"record-escapes", 600 * kMB, 60s, recordEscapes, true},
};

constexpr std::uint64_t kMinimumCeiling = 2000 * kMB;

int usage() {
  std::string names;
  for (const Check& check : kChecks) names += (names.empty() ? "" : ", ") + std::string(check.name);
  std::fprintf(stderr,
               "usage: gateway_load [--gateway PATH] [--check NAME]...\n"
               "Checks a talvex-gateway program's memory and service bounds from outside (default program:\n"
               "%s). --check runs the named checks only: %s.\n",
               TALVEX_GATEWAY_PROGRAM, names.c_str());
  return 2;
}

// A folder of its own for a check's record file, removed with what it holds when it goes.
class RecordFolder {
 public:
  RecordFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gateway_load-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~RecordFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;

  // The record file's path, or none when the folder could not be made.
  std::optional<std::string> file() const {
    if (path_.empty()) return std::nullopt;
    return (path_ / "requests.jsonl").string();
  }

 private:
  std::filesystem::path path_;
};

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

  int passed = 0, failed = 0;
  for (const std::string& name : only) {
    if (std::ranges::none_of(kChecks, [&](const Check& check) { return name == check.name; })) {
      std::fprintf(stderr, "gateway_load: no check \"%s\"\n", name.c_str());
      return usage();
    }
  }
  for (const Check& check : kChecks) {
    if (!only.empty() && std::ranges::find(only, check.name) == only.end()) continue;
    const auto begin = Clock::now();
    const std::uint64_t available = availableMemory();
    std::uint64_t ceiling = std::max(2 * check.memoryBound, kMinimumCeiling);
    if (available > 0) ceiling = std::min(ceiling, available / 2);
    std::string error;
    std::optional<RecordFolder> folder;
    std::optional<std::string> recordFile;
    if (check.records) {
      folder.emplace();
      recordFile = folder->file();
      if (!recordFile) error = "no folder for the record file";
    }
    auto gateway = error.empty() ? Gateway::start(program, recordFile, ceiling, error) : nullptr;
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
