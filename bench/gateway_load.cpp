// gateway_load: checks the local gateway's memory and service bounds from outside, under requests
// that would take a server without them to gigabytes or stall it. Each check starts a talvex-gateway
// process of its own on a loopback address of its own, drives it with raw HTTP/1.1 clients (each
// body written as it is sent, so this program stays small), reads the gateway's peak and resident
// memory from /proc/<pid>/status and stops it. The checks run in three lanes side by side (the large
// bodies, the crowds of connections, the slow clients), one check at a time in each; one line per
// check as it ends, then
//
//   gateway_load: <n> passed, <n> failed
//
// and the exit code 1 when a check failed.
//
//   gateway_load [--gateway PATH] [--check NAME]... [--only NAME[,NAME]...]
//
// A gateway whose resident memory passes a check's ceiling (twice the check's bound, at least 2 GB,
// at most half the memory the machine has free) is killed at once and the check fails: a gateway
// without its bounds would otherwise take what the rest of the machine needs. This program raises
// its own limit of open files to the hard limit (a crowd check holds some 18,000 connections); each
// gateway starts with the soft limit this program was given, and raises its own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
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
#include <queue>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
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
  static std::mutex mutex;
  static std::mt19937 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  auto pick = [](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  return "127." + std::to_string(pick(20, 220)) + "." + std::to_string(pick(0, 255)) + "." +
         std::to_string(pick(1, 254));
}

// The port of "SCHEME://ADDRESS:PORT" in `line` (its first such URL), the address being `address`.
std::optional<int> portOf(std::string_view line, std::string_view scheme, const std::string& address) {
  const std::string prefix = std::string(scheme) + "://" + address + ":";
  const std::size_t from = line.find(prefix);
  if (from == std::string_view::npos) return std::nullopt;
  int port = 0;
  std::size_t at = from + prefix.size();
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && port <= 65535; ++at)
    port = port * 10 + line[at] - '0';
  if (at == from + prefix.size() || port == 0 || port > 65535) return std::nullopt;
  return port;
}

// The soft limit of open files this program was started with, which each gateway starts with.
rlim_t startingFileLimit = RLIM_INFINITY;

// How a check's gateway is started besides its address and ports.
struct GatewaySetup {
  // It records its requests (--record) to this file.
  std::optional<std::string> recordFile;
  // It serves https too, with this certificate and key (PEM files).
  std::optional<std::pair<std::string, std::string>> tls;
  // Its files can grow to this many bytes (RLIMIT_FSIZE), and a write past it fails (SIGXFSZ
  // ignored) instead of ending the gateway.
  std::optional<rlim_t> fileSizeLimit;
  // Its standard error goes to this file (0600), else to this program's.
  std::optional<std::string> errorFile;
};

class Gateway {
 public:
  // Starts `program` on a loopback address of its own with free ports, as `setup` says, and watches
  // its memory up to `ceiling`.
  static std::unique_ptr<Gateway> start(const std::string& program, const GatewaySetup& setup, std::uint64_t ceiling,
                                        std::string& error) {
    std::vector<std::string> arguments;
    if (setup.recordFile) arguments = {"--record", *setup.recordFile};
    if (setup.tls) arguments.insert(arguments.end(), {"--tls-cert", setup.tls->first, "--tls-key", setup.tls->second});
    // Another program may hold the address's ports: a few addresses are tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
      auto gateway = std::unique_ptr<Gateway>(new Gateway);
      gateway->setup_ = setup;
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
  // The https port, when it serves one.
  std::optional<Endpoint> tls() const {
    if (tlsPort_ == 0) return std::nullopt;
    return Endpoint{address_, tlsPort_};
  }
  // The file it records its requests to, if it was given one.
  const std::optional<std::string>& recordFile() const { return setup_.recordFile; }
  // The file its standard error goes to, if it was given one.
  const std::optional<std::string>& errorFile() const { return setup_.errorFile; }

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
    std::vector<std::string> arguments{program, "--bind", address, "--plain-port", "0", "--secure-port", "0"};
    if (setup_.tls) arguments.insert(arguments.end(), {"--tls-port", "0"});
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
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int errors =
        setup_.errorFile ? open(setup_.errorFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    const bool opened = input >= 0 && (errors >= 0 || !setup_.errorFile);
    const int openError = opened ? 0 : errno;

    // Between fork and exec the child makes only async-signal-safe calls: the other threads of this
    // program go on meanwhile. Limits and ignored signals are kept across exec; SIGPIPE, which this
    // program ignores, is the default again. Every descriptor of this program is close-on-exec.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min(startingFileLimit, files.rlim_max);
    const rlimit size{setup_.fileSizeLimit.value_or(RLIM_INFINITY), setup_.fileSizeLimit.value_or(RLIM_INFINITY)};
    const bool limitSize = setup_.fileSizeLimit.has_value();
    pid_ = opened ? fork() : -1;
    if (pid_ == 0) {
      dup2(input, 0);
      dup2(pipeEnds[1], 1);
      if (errors >= 0) dup2(errors, 2);
      setrlimit(RLIMIT_NOFILE, &files);
      if (limitSize) {
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, SIG_IGN);
      }
      signal(SIGPIPE, SIG_DFL);
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    const int forkError = errno;
    if (input >= 0) close(input);
    if (errors >= 0) close(errors);
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (pid_ < 0) {
      error = "cannot start " + program + ": " + std::strerror(opened ? forkError : openError);
      return false;
    }
    std::string line;
    if (!firstLine(line)) {
      const std::string ended = stop();
      error = program + " did not print where it listens within " + std::to_string(kStartTime.count()) + " s" +
              (ended.empty() ? "" : " (it " + ended + ")");
      return false;
    }
    const auto plainPort = portOf(line, "http", address);
    const std::size_t plainAt = line.find("http://");
    const auto securePort =
        plainAt == std::string::npos ? std::nullopt : portOf(line.substr(plainAt + 1), "http", address);
    const auto tlsPort = setup_.tls ? portOf(line, "https", address) : std::optional<int>(0);
    if (!plainPort || !securePort || !tlsPort) {
      stop();
      error = program + " printed \"" + line + "\", not where it listens";
      return false;
    }
    plainPort_ = *plainPort;
    securePort_ = *securePort;
    tlsPort_ = *tlsPort;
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
  int tlsPort_ = 0;
  GatewaySetup setup_;
  std::unique_ptr<MemoryWatch> watch_;
  std::string ended_;
};

// ---- request bodies ----------------------------------------------------------------------------

// A request body of pieces, each repeated a number of times, written out as it is sent.
class Body {
 public:
  Body& add(std::string bytes, std::uint64_t times = 1) {
    length_ += bytes.size() * times;
    if (!bytes.empty() && times > 0) pieces_.push_back({std::move(bytes), times, {}});
    return *this;
  }

  // `length` bytes made as they are sent: each call of `make` writes the next ones, as many as it is
  // asked for.
  Body& add(std::uint64_t length, std::function<void(char*, std::size_t)> make) {
    length_ += length;
    if (length > 0) pieces_.push_back({{}, length, std::move(make)});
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
    std::uint64_t times;  // of a piece that is made: its length
    std::function<void(char*, std::size_t)> make;
  };

  std::size_t nextBytes(char* out, std::size_t capacity) {
    std::size_t written = 0;
    while (written < capacity && piece_ < pieces_.size()) {
      const Piece& piece = pieces_[piece_];
      if (piece.make) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(capacity - written, piece.times - offset_));
        piece.make(out + written, n);
        written += n;
        offset_ += n;
        if (offset_ == piece.times) {
          offset_ = 0;
          ++piece_;
        }
        continue;
      }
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
  std::uint64_t offset_ = 0;
  bool chunked_ = false;
  bool lastChunkSent_ = false;
};

// Appends `length` bytes of digits to `body`, as the block "0123456789..." repeated.
Body& addDigits(Body& body, std::uint64_t length) {
  static const std::string block = [] {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "0123456789";
    return text;
  }();
  body.add(block, length / block.size());
  return body.add(block.substr(0, length % block.size()));
}

// A JSON object whose member `name` holds `length` digits, after the members `before`.
Body jsonWithLongMember(std::string before, std::string_view name, std::uint64_t length) {
  Body body;
  body.add(std::move(before) + "\"" + std::string(name) + "\":\"");
  return std::move(addDigits(body, length).add("\"}"));
}

// The payload log's JSON text of a message of digits, `length` bytes in all.
Body payloadOfLength(std::uint64_t length) { return jsonWithLongMember("{", "message", length - 14); }

// The Base64 text of the AES-256-CBC cipher text (PKCS#7 padding, an all-zero initialization
// vector) of a body under the gateway's key, kCipherKey's UTF-16LE bytes: the sealed text of an
// envelope of the encrypted port, made as it is sent.
class SealedText {
 public:
  explicit SealedText(Body plain) : plain_(std::move(plain)), context_(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free) {
    std::array<unsigned char, 32> key{};
    for (std::size_t i = 0; i < kCipherKey.size(); ++i) key[2 * i] = static_cast<unsigned char>(kCipherKey[i]);
    const std::array<unsigned char, 16> iv{};
    if (!context_ || EVP_EncryptInit_ex(context_.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
      throw std::runtime_error("EVP_EncryptInit_ex failed");
    }
  }

  // The length of the sealed text of `plainLength` bytes.
  static std::uint64_t lengthFor(std::uint64_t plainLength) {
    const std::uint64_t cipher = (plainLength / 16 + 1) * 16;
    return (cipher + 2) / 3 * 4;
  }

  // Writes the next `size` bytes of the text.
  void make(char* out, std::size_t size) {
    while (size > 0) {
      if (textAt_ == text_.size()) more();
      const std::size_t n = std::min(size, text_.size() - textAt_);
      std::memcpy(out, text_.data() + textAt_, n);
      out += n;
      size -= n;
      textAt_ += n;
    }
  }

 private:
  // The text of the next plain bytes' cipher text, in whole groups of three bytes, or after the
  // last of them the rest.
  void more() {
    if (ended_) throw std::logic_error("more sealed text asked for than there is");
    std::array<char, 48 * 1024> plain;
    const std::size_t n = plain_.next(plain.data(), plain.size());
    const std::size_t kept = cipher_.size();
    cipher_.resize(kept + n + 16);
    auto* to = reinterpret_cast<unsigned char*>(cipher_.data() + kept);
    int written = 0;
    const int made = n > 0
                         ? EVP_EncryptUpdate(context_.get(), to, &written,
                                             reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(n))
                         : EVP_EncryptFinal_ex(context_.get(), to, &written);
    if (made != 1) throw std::runtime_error("AES-256-CBC failed");
    ended_ = n == 0;
    cipher_.resize(kept + static_cast<std::size_t>(written));
    const std::size_t whole = ended_ ? cipher_.size() : cipher_.size() / 3 * 3;
    text_.resize((whole + 2) / 3 * 4 + 1);
    const int encoded =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text_.data()),
                        reinterpret_cast<const unsigned char*>(cipher_.data()), static_cast<int>(whole));
    text_.resize(static_cast<std::size_t>(encoded));
    textAt_ = 0;
    cipher_.erase(0, whole);
  }

  Body plain_;
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context_;
  std::string cipher_;
  std::string text_;
  std::size_t textAt_ = 0;
  bool ended_ = false;
};

// An envelope for the encrypted port's payload log, `length` bytes in all: the JSON object
// {"data": …} whose member is the sealed text of the JSON text of a message of digits, as long as
// fits (blanks after its "{" make up the length).
Body envelopeOfLength(std::uint64_t length) {
  constexpr std::string_view kOpen = R"("data":")";
  constexpr std::string_view kClose = R"("})";
  const std::uint64_t room = length - 1 - kOpen.size() - kClose.size();
  // The payload log's text of n digits is n + 14 bytes; this many fit whatever the padding.
  std::uint64_t digits = (room - 4) / 4 * 3 - 16 - 14 - 1;
  while (SealedText::lengthFor(digits + 1 + 14) <= room) ++digits;
  const std::uint64_t text = SealedText::lengthFor(digits + 14);
  auto sealed = std::make_shared<SealedText>(payloadOfLength(digits + 14));
  return std::move(Body()
                       .add("{" + std::string(room - text, ' ') + std::string(kOpen))
                       .add(text, [sealed](char* out, std::size_t n) { sealed->make(out, n); })
                       .add(std::string(kClose)));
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
  // When the reply was whole.
  std::optional<Clock::time_point> answeredAt;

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

// One request on a connection of its own: its head and body sent, in one go or in parts, while what
// comes back is read, then its reply read to the end.
class Conversation {
 public:
  Conversation(const Endpoint& to, Clock::time_point deadline)
      : begin_(Clock::now()), sock_(connectTo(to, deadline, result_.failure)) {}
  ~Conversation() {
    if (sock_ >= 0) close(sock_);
  }
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Sends `head` and then `body` while reading what comes back, until all is sent, the reply begins
  // (the gateway answers before the body's end only to refuse it: nothing more is sent), the
  // connection ends or `deadline` passes: whether all was sent.
  bool send(std::string_view head, Body body, Clock::time_point deadline) {
    std::vector<char> out(64 * 1024);
    std::size_t outBegin = 0, outEnd = 0;
    std::size_t headSent = 0;
    for (;;) {
      if (!sending()) return false;
      if (outBegin == outEnd) {
        outBegin = 0;
        outEnd = std::min(head.size() - headSent, out.size());
        std::memcpy(out.data(), head.data() + headSent, outEnd);
        headSent += outEnd;
        outEnd += body.next(out.data() + outEnd, out.size() - outEnd);
        if (outEnd == 0) return true;
      }
      pollfd entry{.fd = sock_, .events = POLLIN | POLLOUT, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        result_.timedOut = true;
        return false;
      }
      if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        readSome();
        continue;
      }
      if ((entry.revents & POLLOUT) == 0) continue;
      const ssize_t sent = ::send(sock_, out.data() + outBegin, outEnd - outBegin, MSG_NOSIGNAL);
      if (sent > 0) {
        outBegin += static_cast<std::size_t>(sent);
        result_.sent += static_cast<std::uint64_t>(sent);
      } else if (errno != EAGAIN && errno != EINTR) {
        // The gateway closed its side (EPIPE, ECONNRESET): its reply, if any, is still to be read.
        sendFailed_ = true;
      }
    }
  }

  // Reads until the reply is whole or the connection ends, up to `until`: whether it did.
  bool awaitReply(Clock::time_point until) {
    while (sock_ >= 0 && !ended_ && !reply_.whole()) {
      pollfd entry{.fd = sock_, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(until));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      readSome();
    }
    return true;
  }

  // What the request met, its reply read until whole or the connection's end by `deadline`. With
  // `watchClose`, a whole reply is followed for kCloseWait to see whether the gateway closes.
  Exchange finish(Clock::time_point deadline, bool watchClose = false) {
    if (sock_ < 0) {
      result_.took = Clock::now() - begin_;
      return result_;
    }
    if (!awaitReply(deadline)) result_.timedOut = true;
    const auto until = std::min(deadline, Clock::now() + kCloseWait);
    while (watchClose && reply_.whole() && !ended_) {
      pollfd entry{.fd = sock_, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(until));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      readSome();  // past the reply: dropped, up to the close
    }
    close(sock_);
    sock_ = -1;
    if (reply_.began() && reply_.status() != 0) {
      result_.status = reply_.status();
      result_.whole = reply_.whole();
      result_.retryAfter = reply_.field("Retry-After");
      result_.body = reply_.body();
    }
    result_.answeredAt = wholeAt_;
    result_.took = wholeAt_.value_or(Clock::now()) - begin_;
    return result_;
  }

 private:
  bool sending() const { return sock_ >= 0 && !ended_ && !sendFailed_ && !reply_.began(); }

  void readSome() {
    std::array<char, 16 * 1024> in;
    const ssize_t got = recv(sock_, in.data(), in.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) {
      result_.closed = true;
      if (!reply_.began()) {
        result_.failure = got == 0              ? "closed without a reply"
                          : errno == ECONNRESET ? "reset before a reply"
                                                : std::string("connection: ") + std::strerror(errno);
      }
      reply_.ended();
      ended_ = true;
    } else if (!reply_.whole() && !reply_.take(in.data(), static_cast<std::size_t>(got))) {
      result_.failure = "a reply that is no HTTP";
      ended_ = true;
    }
    if (reply_.whole() && !wholeAt_) wholeAt_ = Clock::now();
  }

  Clock::time_point begin_;
  Exchange result_;
  int sock_;
  ReplyReader reply_;
  std::optional<Clock::time_point> wholeAt_;
  bool ended_ = false;
  bool sendFailed_ = false;
};

// Sends `head` and then `body` on a new connection while reading what comes back; stops sending
// once the reply begins and reads until the reply is whole or the connection ends. With
// `watchClose`, a whole reply is followed for kCloseWait to see whether the gateway closes.
Exchange exchange(const Endpoint& to, const std::string& head, Body body, Clock::time_point deadline,
                  bool watchClose = false) {
  Conversation conversation(to, deadline);
  conversation.send(head, std::move(body), deadline);
  return conversation.finish(deadline, watchClose);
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

// ---- TLS ---------------------------------------------------------------------------------------

// A throw-away key and self-signed certificate for the gateway's https port, made for the run as
// PEM files (0600) in a folder of their own, removed with it.
class TlsFiles {
 public:
  TlsFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gateway_load-tls-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                       EVP_PKEY_free);
    std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    if (!key || !certificate) return;
    X509* cert = certificate.get();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    if (X509_sign(cert, key.get(), EVP_sha256()) == 0) return;
    const bool written =
        writePem(folder_ / "key.pem",
                 [&](FILE* file) {
                   return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
                 }) &&
        writePem(folder_ / "cert.pem", [&](FILE* file) { return PEM_write_X509(file, cert) == 1; });
    ERR_clear_error();
    if (written) files_ = {(folder_ / "cert.pem").string(), (folder_ / "key.pem").string()};
  }
  ~TlsFiles() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  TlsFiles(const TlsFiles&) = delete;
  TlsFiles& operator=(const TlsFiles&) = delete;

  // The certificate's and the key's paths, or none when they could not be made.
  const std::optional<std::pair<std::string, std::string>>& files() const { return files_; }

 private:
  static bool writePem(const std::filesystem::path& path, const std::function<bool(FILE*)>& write) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
      close(fd);
      return false;
    }
    const bool written = write(file);
    return std::fclose(file) == 0 && written;
  }

  std::filesystem::path folder_;
  std::optional<std::pair<std::string, std::string>> files_;
};

// Sends `request` over TLS on a new connection and reads its reply (the head's fields and a body
// by Content-Length or chunks). The certificate is not checked: the peer is this program's own
// gateway on a loopback address, with a certificate made for the run.
Exchange tlsExchange(const Endpoint& to, const std::string& request, Clock::time_point deadline) {
  static SSL_CTX* const context = [] {
    SSL_CTX* made = SSL_CTX_new(TLS_client_method());
    if (made != nullptr) SSL_CTX_set_verify(made, SSL_VERIFY_NONE, nullptr);
    return made;
  }();
  Exchange result;
  const auto begin = Clock::now();
  const int sock = connectTo(to, deadline, result.failure);
  if (sock < 0 || context == nullptr) {
    if (sock >= 0) close(sock);
    if (context == nullptr) result.failure = "no TLS context";
    result.took = Clock::now() - begin;
    return result;
  }
  std::unique_ptr<SSL, void (*)(SSL*)> session(SSL_new(context), SSL_free);
  SSL* ssl = session.get();
  // Runs `step` until it moves bytes, waiting for the socket as the session asks: its result, 0
  // when the gateway closed, -1 on an error, -2 when the deadline passed.
  const auto inSession = [&](auto step) {
    for (;;) {
      ERR_clear_error();
      const int done = step();
      if (done > 0) return done;
      const int error = SSL_get_error(ssl, done);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return -1;
      pollfd entry{
          .fd = sock, .events = static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), .revents = 0};
      int ready;
      do {
        ready = poll(&entry, 1, millisecondsUntil(deadline));
      } while (ready < 0 && errno == EINTR);
      if (ready <= 0) return -2;
    }
  };
  ReplyReader reply;
  int done = ssl != nullptr && SSL_set_fd(ssl, sock) == 1 ? inSession([&] { return SSL_connect(ssl); }) : -1;
  if (done <= 0) {
    result.failure = done == -2 ? "no TLS handshake in time" : "the TLS handshake failed";
    result.timedOut = done == -2;
  }
  for (std::size_t at = 0; done > 0 && at < request.size(); at += static_cast<std::size_t>(done)) {
    done = inSession([&] { return SSL_write(ssl, request.data() + at, static_cast<int>(request.size() - at)); });
  }
  std::array<char, 16 * 1024> in;
  while (done > 0 && !reply.whole()) {
    done = inSession([&] { return SSL_read(ssl, in.data(), static_cast<int>(in.size())); });
    if (done > 0 && !reply.take(in.data(), static_cast<std::size_t>(done))) result.failure = "a reply that is no HTTP";
    if (done > 0 && reply.whole()) result.answeredAt = Clock::now();
  }
  if (done == 0) reply.ended();
  if (done == -2 && result.failure.empty()) result.timedOut = true;
  if (reply.began() && reply.status() != 0) {
    result.status = reply.status();
    result.whole = reply.whole();
    result.retryAfter = reply.field("Retry-After");
  }
  ERR_clear_error();
  session.reset();
  close(sock);
  result.took = result.answeredAt.value_or(Clock::now()) - begin;
  return result;
}

// ---- crowds of clients -------------------------------------------------------------------------

// A flag that threads wait for, up to a deadline.
class Signal {
 public:
  void set() {
    {
      std::lock_guard lock(mutex_);
      set_ = true;
    }
    changed_.notify_all();
  }
  // Whether it was set by `deadline`.
  bool waitUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return set_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

// What ended a connection, from the first bytes the gateway sent on it: "408", or how it closed.
std::string endingOf(std::string_view received, bool reset) {
  if (received.starts_with("HTTP/1.") && received.size() >= 12) return std::string(received.substr(9, 3));
  if (!received.empty()) return "bytes that are no HTTP";
  return reset ? "reset without a reply" : "closed without a reply";
}

// `size` connections to a port that each send `opening` once connected and then nothing more, each
// opened again when the gateway ends it, until stop(); a thread of its own drives them.
class Crowd {
 public:
  Crowd(const Endpoint& to, int size, std::string opening)
      : to_(to), opening_(std::move(opening)), slots_(static_cast<std::size_t>(size)) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    begin_ = Clock::now();
    thread_ = std::thread([this] { run(); });
  }
  ~Crowd() {
    stop();
    if (epoll_ >= 0) close(epoll_);
    if (wake_ >= 0) close(wake_);
  }
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // Waits until all of them are open at once, by `deadline`: whether they were.
  bool waitAllOpen(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return allOpenAfter_.has_value() || ended_; }) &&
           allOpenAfter_.has_value();
  }

  // Closes them all and ends the thread.
  void stop() {
    if (!thread_.joinable()) return;
    // The thread wakes on the counter; adding 1 to it cannot fail.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t added = write(wake_, &one, sizeof one);
    thread_.join();
    for (Slot& slot : slots_) {
      if (slot.sock >= 0) close(slot.sock);
      slot.sock = -1;
    }
  }

  // "320 open after 0.1 s (opened 960 times; ended by the gateway: 408 x640)".
  std::string figures() const {
    std::lock_guard lock(mutex_);
    std::string text =
        std::to_string(slots_.size()) + (allOpenAfter_ ? printed(" open after %.1f s", seconds(*allOpenAfter_))
                                                       : printed(" asked for, at most %d open at once", mostOpen_));
    text += printed(" (opened %d times", opened_);
    if (!endings_.empty()) text += "; ended by the gateway: " + endings_.text();
    if (!failures_.empty()) text += "; not opened: " + failures_.text();
    if (!failure_.empty()) text += "; " + failure_;
    return text + ")";
  }

 private:
  struct Slot {
    int sock = -1;
    bool open = false;
    std::string received;  // the first bytes of a reply
  };

  void connectSlot(std::size_t index) {
    Slot& slot = slots_[index];
    slot = Slot();
    slot.sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (slot.sock < 0) {
      const int error = errno;
      std::lock_guard lock(mutex_);
      failure_ = std::string("socket: ") + std::strerror(error);
      return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(to_.port));
    inet_pton(AF_INET, to_.address.c_str(), &address.sin_addr);
    if (connect(slot.sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
      const int error = errno;
      std::lock_guard lock(mutex_);
      failure_ = std::string("connect: ") + std::strerror(error);
      close(slot.sock);
      slot.sock = -1;
      return;
    }
    epoll_event event{.events = EPOLLOUT, .data = {.u64 = index}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, slot.sock, &event);
  }

  // The connection at `index` ended; one the gateway had taken is opened again.
  void ended(std::size_t index, bool reset, int connectError = 0) {
    Slot& slot = slots_[index];
    const bool wasOpen = slot.open;
    {
      std::lock_guard lock(mutex_);
      if (wasOpen) {
        --open_;
        endings_.add(endingOf(slot.received, reset));
      } else {
        failures_.add(std::string("connect: ") + std::strerror(connectError != 0 ? connectError : ECONNRESET));
      }
    }
    close(slot.sock);
    slot.sock = -1;
    if (wasOpen) connectSlot(index);
  }

  void run() {
    for (std::size_t i = 0; i < slots_.size(); ++i) connectSlot(i);
    epoll_event wakeEvent{.events = EPOLLIN, .data = {.u64 = slots_.size()}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wakeEvent);
    std::vector<epoll_event> events(1024);
    std::array<char, 4096> in;
    for (;;) {
      const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), -1);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) break;
      bool stopping = false;
      for (int i = 0; i < count; ++i) {
        const std::size_t index = events[i].data.u64;
        if (index == slots_.size()) {
          stopping = true;
          continue;
        }
        Slot& slot = slots_[index];
        if (slot.sock < 0) continue;
        if (!slot.open) {
          int error = 0;
          socklen_t length = sizeof error;
          getsockopt(slot.sock, SOL_SOCKET, SO_ERROR, &error, &length);
          if (error != 0 || (events[i].events & (EPOLLERR | EPOLLHUP)) != 0) {
            ended(index, true, error);
            continue;
          }
          slot.open = true;
          if (!opening_.empty()) ::send(slot.sock, opening_.data(), opening_.size(), MSG_NOSIGNAL);
          epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.u64 = index}};
          epoll_ctl(epoll_, EPOLL_CTL_MOD, slot.sock, &event);
          std::lock_guard lock(mutex_);
          ++opened_;
          mostOpen_ = std::max(mostOpen_, ++open_);
          if (open_ == static_cast<int>(slots_.size()) && !allOpenAfter_) {
            allOpenAfter_ = Clock::now() - begin_;
            changed_.notify_all();
          }
          continue;
        }
        const ssize_t got = recv(slot.sock, in.data(), in.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
          ended(index, got < 0);
          continue;
        }
        slot.received.append(in.data(), std::min<std::size_t>(static_cast<std::size_t>(got), 64));
      }
      if (stopping) break;
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  Endpoint to_;
  std::string opening_;
  std::vector<Slot> slots_;
  int epoll_ = -1;
  int wake_ = -1;
  Clock::time_point begin_;
  std::thread thread_;
  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  int open_ = 0, mostOpen_ = 0, opened_ = 0;
  std::optional<Clock::duration> allOpenAfter_;
  Tally endings_;
  Tally failures_;
  std::string failure_;
  bool ended_ = false;
};

// How long a probing GET waits for its reply.
constexpr auto kProbePatience = 5s;

// What came of normal GETs sent beside a crowd.
struct Probes {
  int sent = 0, inTime = 0;
  Clock::duration slowest{};
  Tally tally;

  // "3 of 3 GETs answered 200 within 1.0 s (slowest 0.01 s)", and the check failed unless each was.
  void report(Verdict& verdict, std::string_view what, Clock::duration bound) const {
    if (sent == 0 || inTime != sent) verdict.fail();
    verdict << printed("%d of %d %s answered 200 within %.1f s (slowest %.2f s", inTime, sent,
                       std::string(what).c_str(), seconds(bound), seconds(slowest));
    if (inTime != sent) verdict << "; replies " + tally.text();
    verdict << ")";
  }
};

// Sends `get` (a normal GET on a new connection, given a deadline) one after another, one every
// `every`, from now until `end` (at least once): how many were answered 200 within `bound`.
Probes probe(const std::function<Exchange(Clock::time_point)>& get, Clock::time_point end, Clock::duration every,
             Clock::duration bound) {
  Probes probes;
  for (auto next = Clock::now(); probes.sent == 0 || Clock::now() < end; next += every) {
    std::this_thread::sleep_until(next);
    const auto reply = get(Clock::now() + kProbePatience);
    ++probes.sent;
    probes.slowest = std::max(probes.slowest, reply.took);
    if (reply.status == 200 && reply.whole && reply.took <= bound) {
      ++probes.inTime;
    } else {
      probes.tally.add(reply.status == 200 && reply.whole ? printed("200 after %.1f s", seconds(reply.took))
                                                          : reply.outcome());
    }
  }
  return probes;
}

// What came of HeadClients.
struct HeadFigures {
  int clients = 0;
  int connections = 0;  // opened, a client's again after the gateway closed its last
  int heads = 0;        // sent whole
  int served = 0;       // answered 200
  int clientsServed = 0;
  int busy = 0;        // answered 503 with Retry-After
  int unanswered = 0;  // heads sent whole with no reply when the clients closed
  Tally others;        // other replies, and connections that failed
};

// Keep-alive clients on a port, each sending request heads, the next of `heads` every `interval`:
// in turn (the next once the last was answered and its time has come), or pipelined (each at its
// time, answered or not; the replies are read as they come). They start spread over the first
// interval and send until `end`; then the clients in turn wait up to `grace` for their last replies,
// and all close. One thread drives them.
class HeadClients {
 public:
  HeadClients(const Endpoint& to, std::vector<std::string> heads, int count, Clock::duration interval, bool pipelined)
      : to_(to),
        heads_(std::move(heads)),
        clients_(static_cast<std::size_t>(count)),
        interval_(interval),
        pipelined_(pipelined) {}

  HeadFigures run(Clock::time_point end, Clock::duration grace) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    const auto start = Clock::now();
    for (std::size_t i = 0; i < clients_.size(); ++i) due_.push({start + interval_ * i / clients_.size(), i});
    const auto last = end + (pipelined_ ? Clock::duration::zero() : grace);
    std::vector<epoll_event> events(1024);
    std::array<char, 16 * 1024> in;
    for (;;) {
      const auto now = Clock::now();
      while (now < end && !due_.empty() && due_.top().first <= now) {
        const std::size_t index = due_.top().second;
        due_.pop();
        sendWhenDue(index, now);
      }
      if (now >= end) {
        const bool waiting = std::ranges::any_of(clients_, [](const Client& c) { return c.awaiting > 0; });
        if (!waiting || now >= last) break;
      }
      auto wake = last;
      if (now < end) wake = due_.empty() ? end : std::min(end, due_.top().first);
      const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), millisecondsUntil(wake));
      if (count < 0 && errno != EINTR) break;
      for (int i = 0; i < count; ++i) {
        const std::size_t index = events[i].data.u64;
        Client& client = clients_[index];
        if (client.sock < 0) continue;
        if (!client.connected) {
          int error = 0;
          socklen_t length = sizeof error;
          getsockopt(client.sock, SOL_SOCKET, SO_ERROR, &error, &length);
          if (error != 0 || (events[i].events & (EPOLLERR | EPOLLHUP)) != 0) {
            figures_.others.add(std::string("connect: ") + std::strerror(error != 0 ? error : ECONNRESET));
            closeClient(client);
            continue;
          }
          client.connected = true;
          ++figures_.connections;
          startSending(index);
          continue;
        }
        if ((events[i].events & EPOLLOUT) != 0 && client.outAt < client.out.size()) sendMore(index);
        if ((events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0 && client.sock >= 0) read(index, in);
      }
    }
    for (Client& client : clients_) {
      figures_.unanswered += client.awaiting;
      if (client.served > 0) ++figures_.clientsServed;
      if (client.sock >= 0) close(client.sock);
      client.sock = -1;
    }
    close(epoll_);
    figures_.clients = static_cast<int>(clients_.size());
    return figures_;
  }

 private:
  struct Client {
    int sock = -1;
    bool connected = false;
    std::string_view out;  // the head being sent
    std::size_t outAt = 0;
    std::size_t next = 0;  // the head to send next
    int awaiting = 0;      // heads sent whole and not yet answered
    Clock::time_point sentAt;
    ReplyReader reply;
    std::string carried;  // the last bytes of a pipelined client's replies, for its next read
    int served = 0;
  };

  void watch(std::size_t index, std::uint32_t events, int operation) {
    epoll_event event{.events = events, .data = {.u64 = index}};
    epoll_ctl(epoll_, operation, clients_[index].sock, &event);
  }

  void closeClient(Client& client) {
    close(client.sock);
    client.sock = -1;
    client.connected = false;
    client.awaiting = 0;
    client.out = {};
    client.outAt = 0;
  }

  // The client's time to send has come: it connects first when it has no connection. A pipelined
  // client's next time is set at once; one in turn waits for its reply.
  void sendWhenDue(std::size_t index, Clock::time_point now) {
    Client& client = clients_[index];
    if (pipelined_) {
      due_.push({now + interval_, index});
    } else if (client.next > 0 && now < client.sentAt + interval_) {
      return;  // an earlier time, since moved
    }
    if (client.sock >= 0) {
      const bool idle = client.outAt == client.out.size() && (pipelined_ || client.awaiting == 0);
      if (client.connected && idle) startSending(index);
      return;
    }
    client.sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (client.sock < 0) {
      figures_.others.add(std::string("socket: ") + std::strerror(errno));
      return;
    }
    int yes = 1;
    setsockopt(client.sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(to_.port));
    inet_pton(AF_INET, to_.address.c_str(), &address.sin_addr);
    if (connect(client.sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
      figures_.others.add(std::string("connect: ") + std::strerror(errno));
      closeClient(client);
      return;
    }
    watch(index, EPOLLOUT, EPOLL_CTL_ADD);
  }

  void startSending(std::size_t index) {
    Client& client = clients_[index];
    client.out = heads_[client.next++ % heads_.size()];
    client.outAt = 0;
    if (!pipelined_) client.reply = ReplyReader();
    sendMore(index);
  }

  void sendMore(std::size_t index) {
    Client& client = clients_[index];
    while (client.outAt < client.out.size()) {
      const ssize_t sent =
          ::send(client.sock, client.out.data() + client.outAt, client.out.size() - client.outAt, MSG_NOSIGNAL);
      if (sent > 0) {
        client.outAt += static_cast<std::size_t>(sent);
        continue;
      }
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0 && errno == EAGAIN) break;
      figures_.others.add("a head could not be sent");
      closeClient(client);
      return;
    }
    const bool done = client.outAt == client.out.size();
    if (done) {
      ++figures_.heads;
      ++client.awaiting;
      client.sentAt = Clock::now();
    }
    watch(index, EPOLLIN | (done ? 0u : static_cast<std::uint32_t>(EPOLLOUT)), EPOLL_CTL_MOD);
  }

  template <std::size_t N>
  void read(std::size_t index, std::array<char, N>& in) {
    Client& client = clients_[index];
    const ssize_t got = recv(client.sock, in.data(), in.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) {
      if (client.awaiting > 0) {
        figures_.others.add(!pipelined_ && client.reply.began() ? "a reply cut short" : "closed without a reply");
      }
      closeClient(client);
      // A client in turn opens a new connection at its next time.
      if (!pipelined_) due_.push({std::max(Clock::now(), client.sentAt + interval_), index});
      return;
    }
    if (pipelined_) {
      // Pipelined replies are counted by their status lines.
      constexpr std::string_view kStatusLine = "HTTP/1.1 ";
      std::string text = std::move(client.carried) + std::string(in.data(), static_cast<std::size_t>(got));
      for (std::size_t at = text.find(kStatusLine); at != std::string::npos; at = text.find(kStatusLine, at + 1)) {
        if (text.size() < at + kStatusLine.size() + 3) {
          client.carried = text.substr(at);
          return;
        }
        const std::string status = text.substr(at + kStatusLine.size(), 3);
        client.awaiting = std::max(0, client.awaiting - 1);
        if (status == "200") {
          ++figures_.served;
          ++client.served;
        } else {
          figures_.others.add(status);
        }
      }
      client.carried = text.substr(text.size() - std::min(text.size(), kStatusLine.size() - 1));
      return;
    }
    if (client.awaiting == 0 || !client.reply.take(in.data(), static_cast<std::size_t>(got))) {
      figures_.others.add(client.awaiting > 0 ? "a reply that is no HTTP" : "bytes with no head waiting");
      closeClient(client);
      return;
    }
    if (!client.reply.whole()) return;
    client.awaiting = 0;
    const int status = client.reply.status();
    if (status == 200) {
      ++figures_.served;
      ++client.served;
    } else if (status == 503 && client.reply.field("Retry-After")) {
      ++figures_.busy;
    } else {
      figures_.others.add(std::to_string(status));
    }
    if (auto connection = client.reply.field("Connection"); connection && *connection == "close") {
      closeClient(client);
    }
    due_.push({std::max(Clock::now(), client.sentAt + interval_), index});
  }

  Endpoint to_;
  std::vector<std::string> heads_;
  std::vector<Client> clients_;
  Clock::duration interval_;
  bool pipelined_;
  int epoll_ = -1;
  std::priority_queue<std::pair<Clock::time_point, std::size_t>, std::vector<std::pair<Clock::time_point, std::size_t>>,
                      std::greater<>>
      due_;
  HeadFigures figures_;
};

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

// ---- the connection model: crowds, slow clients, framing ----------------------------------------

// A normal GET of the applicant on a new connection of the plain port, given a deadline.
std::function<Exchange(Clock::time_point)> plainGet(const Endpoint& to, const std::string& token) {
  return [to, head = requestHead("GET", kApplicantRoute, to, token, "", std::nullopt)](Clock::time_point deadline) {
    return exchange(to, head, Body(), deadline);
  };
}

// Shapes of connections that each hold a place in the gateway while sending little or nothing.
struct CrowdShape {
  const char* what;
  int size;
  std::string opening;
  Clock::duration watch;  // how long GETs are sent beside them
  Clock::duration every;
};

// A crowd of `shape` on `crowdAt`, opened again each time the gateway ends one, and beside it
// normal GETs (`gets`, on new connections): each answered 200 within 1 s.
Verdict crowdBeside(Gateway& gateway, Clock::time_point deadline, const Endpoint& crowdAt, const CrowdShape& shape,
                    const std::vector<std::pair<std::string, std::function<Exchange(Clock::time_point)>>>& gets) {
  constexpr auto kBound = 1s;
  constexpr auto kOpenTime = 15s;
  Verdict verdict;
  std::vector<Probes> probes(gets.size());
  Crowd crowd(crowdAt, shape.size, shape.opening);
  // The GETs begin once the crowd is open (it needs not be: a gateway that takes only some of it
  // still answers them, or not).
  crowd.waitAllOpen(std::min(deadline, Clock::now() + kOpenTime));
  const auto end = std::min(deadline, Clock::now() + shape.watch);
  {
    std::vector<std::jthread> probing;
    for (std::size_t i = 0; i < gets.size(); ++i) {
      probing.emplace_back([&, i] { probes[i] = probe(gets[i].second, end, shape.every, kBound); });
    }
  }
  crowd.stop();
  verdict << std::string(shape.what) + ": " + crowd.figures();
  for (std::size_t i = 0; i < gets.size(); ++i) {
    verdict << "; beside them ";
    probes[i].report(verdict, gets[i].first, kBound);
  }
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// 320 connections each sending the first 10 bytes of a head and then nothing, each opened again
// after its 408, beside GETs for 10 s.
Verdict slowHeadsCrowd(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  return crowdBeside(gateway, deadline, to,
                     {"connections sending 10 bytes of a head and waiting", 320, "GET /api/v", 10s, 1s},
                     {{"GETs", plainGet(to, *token)}});
}

// 320 connections to the https port that send nothing (no TLS handshake), beside GETs over TLS
// and on the plain port.
Verdict silentTlsCrowd(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto tls = gateway.tls();
  if (!tls) {
    verdict.fail();
    verdict << "the gateway serves no https port";
    return verdict;
  }
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string secureGet =
      requestHeadFor("GET", std::string(kSecureBase) + std::string(kApplicantRoute), *tls, *token, "", std::nullopt);
  return crowdBeside(gateway, deadline, *tls, {"https connections sending nothing", 320, "", 6s, 1s},
                     {{"GETs over TLS", [&](Clock::time_point by) { return tlsExchange(*tls, secureGet, by); }},
                      {"GETs on the plain port", plainGet(to, *token)}});
}

// 320 heads declaring a body of 100 bytes, none of it sent, beside GETs.
Verdict unsentBodiesCrowd(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  return crowdBeside(gateway, deadline, to,
                     {"heads declaring 100 bytes of body, none sent", 320,
                      requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", 100), 6s, 1s},
                     {{"GETs", plainGet(to, *token)}});
}

// `wanted` connections, or as many as this program's limit of open files leaves room for beside
// what the other lanes' checks and this program hold.
int connectionsThatFit(int wanted) {
  constexpr rlim_t kOthers = 1500;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= static_cast<rlim_t>(wanted) + kOthers) return wanted;
  return files.rlim_cur > kOthers ? static_cast<int>(files.rlim_cur - kOthers) : 0;
}

// "(only 4000, not 18000: …) ", when fewer than `wanted` connections fit.
std::string fewerThan(int wanted, int fit) {
  if (fit >= wanted) return "";
  return printed("(only %d, not %d: this program's limit of open files leaves no room for more) ", fit, wanted);
}

// 18,000 connections that send nothing, beside GETs.
Verdict idleConnections(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const int size = connectionsThatFit(18000);
  Verdict result =
      crowdBeside(gateway, deadline, to, {"idle connections", size, "", 3s, 500ms}, {{"GETs", plainGet(to, *token)}});
  result.figures = fewerThan(18000, size) + result.figures;
  return result;
}

// GETs of the applicant with extra fields, each line under 8 KiB, making up heads of 56 to 63 KiB
// (one for each KiB).
std::vector<std::string> largeHeads(const Endpoint& to, const std::string& token) {
  std::vector<std::string> heads;
  for (std::size_t kibibytes = 56; kibibytes <= 63; ++kibibytes) {
    std::string head = requestHead("GET", kApplicantRoute, to, token, "", std::nullopt);
    head.resize(head.size() - 2);  // the blank line, put back after the fields
    for (int line = 0; head.size() + 2 < kibibytes * 1024; ++line) {
      const std::size_t room = kibibytes * 1024 - head.size() - 2;
      const std::string name = "X-Fill-" + std::to_string(line) + ": ";
      // A field line of at most 4,000 bytes, and none shorter than its name.
      const std::size_t value = std::min<std::size_t>(4000, room > name.size() + 3 ? room - name.size() - 2 : 1);
      head += name + std::string(value, 'f') + "\r\n";
    }
    head += "\r\n";
    heads.push_back(std::move(head));
  }
  return heads;
}

// "10000 clients (10000 connections opened): 40000 heads sent whole, 40000 answered 200".
std::string headFigures(const HeadFigures& figures) {
  std::string text = printed("%d clients (%d connections opened): %d heads sent whole, %d answered 200",
                             figures.clients, figures.connections, figures.heads, figures.served);
  if (figures.busy > 0) text += printed(", %d refused with 503 and Retry-After", figures.busy);
  if (!figures.others.empty()) text += "; besides " + figures.others.text();
  return text;
}

// 10,000 keep-alive clients each sending a head of 56 to 63 KiB every 3 s for 12 s, then closing:
// the peak under 400 MB, the resident memory under 50 MB within 10 s after; each client served
// (200) and each head answered, 200 or 503 with Retry-After.
Verdict keepAliveHeads(Gateway& gateway, Clock::time_point deadline) {
  const int clientCount = connectionsThatFit(10000);
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  HeadClients clients(to, largeHeads(to, *token), clientCount, 3s, false);
  const auto figures = clients.run(std::min(deadline, Clock::now() + 12s), 3s);
  if (figures.clientsServed != clientCount || !figures.others.empty() || figures.unanswered > 0) verdict.fail();
  verdict << fewerThan(10000, clientCount) + "in turn, a head every 3 s: " + headFigures(figures);
  verdict << printed("; %d of %d clients served, %d heads unanswered at the close", figures.clientsServed, clientCount,
                     figures.unanswered);
  reportPeak(verdict, gateway, 400 * kMB);
  reportResidentAfter(verdict, gateway, 50 * kMB);
  return verdict;
}

// 10,000 keep-alive clients each pipelining a head of 56 to 63 KiB every 3 s for 12 s, answered or
// not, then closing with what is unanswered: after they closed, GETs answered 200 within 1 s.
Verdict pipelinedHeads(Gateway& gateway, Clock::time_point deadline) {
  const int clientCount = connectionsThatFit(10000);
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  HeadClients clients(to, largeHeads(to, *token), clientCount, 3s, true);
  const auto figures = clients.run(std::min(deadline, Clock::now() + 12s), 0s);
  const auto probes = probe(plainGet(to, *token), std::min(deadline, Clock::now() + 3s), 1s, 1s);
  verdict << fewerThan(10000, clientCount) + "pipelined, a head every 3 s: " + headFigures(figures) +
                 printed(", %d unanswered at the close; after they closed ", figures.unanswered);
  probes.report(verdict, "GETs", 1s);
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// The largest bodies the framework sends, 127.5 MiB (a capture sealed and in Base64 once more),
// and one of half that.
constexpr std::uint64_t kLargestBody = 127 * kMiB + kMiB / 2;
constexpr std::uint64_t kHalfBody = 63 * kMiB + kMiB / 2;

// A body of 127.5 MiB and one of 63.5 MiB at once to the payload log with a session token, sealed
// in envelopes on the encrypted port or plain on the plain port: each served (200) or answered 503
// with Retry-After, at least one served, the peak under 450 MB.
Verdict bodiesAtOnce(Gateway& gateway, Clock::time_point deadline, bool sealed) {
  Verdict verdict;
  const Endpoint to = sealed ? gateway.secure() : gateway.plain();
  const auto token = checkToken(gateway.plain(), deadline, verdict);
  if (!token) return verdict;
  const std::string target = std::string(sealed ? kSecureBase : kBase) + std::string(kPayloadLogRoute);
  const std::array<std::uint64_t, 2> lengths{kLargestBody, kHalfBody};
  std::array<Exchange, 2> replies;
  {
    std::latch ready(2);
    std::vector<std::jthread> clients;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      clients.emplace_back([&, i] {
        Body body = sealed ? envelopeOfLength(lengths[i]) : payloadOfLength(lengths[i]);
        const auto head = requestHeadFor("POST", target, to, *token, "Content-Type: application/json\r\n", lengths[i]);
        ready.arrive_and_wait();
        replies[i] = exchange(to, head, std::move(body), deadline);
      });
    }
  }
  int served = 0;
  std::string separator;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const Exchange& reply = replies[i];
    const bool busy = reply.status == 503 && reply.retryAfter;
    if (reply.status == 200 && reply.whole) ++served;
    if (!(reply.status == 200 && reply.whole) && !busy) verdict.fail();
    verdict << printed("%s%s of %.1f MiB: %s in %.1f s", separator.c_str(), sealed ? "an envelope" : "a body",
                       static_cast<double>(lengths[i]) / kMiB, reply.outcome().c_str(), seconds(reply.took));
    if (reply.status == 503) verdict << (busy ? " with Retry-After" : " without Retry-After");
    separator = "; ";
  }
  if (served == 0) verdict.fail();
  verdict << (sealed ? " (at once, on the encrypted port" : " (at once, on the plain port") +
                 std::string(gateway.recordFile() ? ", recorded)" : ")");
  reportPeak(verdict, gateway, 450 * kMB);
  return verdict;
}

Verdict envelopesAtOnce(Gateway& gateway, Clock::time_point deadline) { return bodiesAtOnce(gateway, deadline, true); }
Verdict plainBodiesAtOnce(Gateway& gateway, Clock::time_point deadline) {
  return bodiesAtOnce(gateway, deadline, false);
}

// Envelopes of 127.5 MiB refused for their route and for their token, one after the other: each
// answered (404, 401) within 1.5 s of the body's end, the peak under 150 MB.
Verdict refusedEnvelopes(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kBound = 1500ms;
  Verdict verdict;
  const Endpoint to = gateway.secure();
  struct Case {
    const char* what;
    std::string target;
    int status;
  };
  const Case cases[] = {
      {"to a route there is not", std::string(kSecureBase) + "/Applicant/NoSuchRoute", 404},
      {"to the national-ID upload without a token", std::string(kSecureBase) + std::string(kFrontImageRoute), 401},
  };
  std::string separator;
  for (const Case& c : cases) {
    const auto until = std::min(deadline, Clock::now() + 30s);
    Conversation conversation(to, until);
    const auto head = requestHeadFor("POST", c.target, to, "", "Content-Type: application/json\r\n", kLargestBody);
    const bool whole = conversation.send(head, envelopeOfLength(kLargestBody), until);
    const auto bodyEnd = Clock::now();
    const auto reply = conversation.finish(until, true);
    // A reply that came before the body's end came within the bound.
    const auto after = whole && reply.answeredAt ? std::max(*reply.answeredAt - bodyEnd, Clock::duration::zero())
                                                 : Clock::duration::zero();
    const bool ok = reply.status == c.status && reply.whole && after <= kBound;
    if (!ok) verdict.fail();
    verdict << printed("%san envelope of 127.5 MiB %s (%.1f MiB sent): %s", separator.c_str(), c.what,
                       static_cast<double>(reply.sent) / kMiB, reply.outcome().c_str());
    if (reply.status != 0) {
      verdict << (whole ? printed(" %.1f s after the body's end", seconds(after))
                        : std::string(" before the body's end"));
    }
    verdict << printed(" (expected %d within %.1f s)", c.status, seconds(kBound));
    separator = "; ";
  }
  reportPeak(verdict, gateway, 150 * kMB);
  return verdict;
}

// Two bodies that the bytes held at once cannot take together: A's head declares 65.25 MiB, then B
// sends 126 MiB of 128; then A sends its body and B the rest. Beside them, from A's head until both
// are answered, 2-byte POSTs one after another. A, the oldest, is served (200), not refused for B's
// bytes, and so is every small POST while the bytes are short; B is served too, or refused with 503
// and Retry-After where the bytes held at once cannot take what reading both bodies takes.
Verdict fairLine(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::uint64_t kFirst = 65 * kMiB + kMiB / 4;
  constexpr std::uint64_t kSecond = 128 * kMiB;
  constexpr std::uint64_t kSecondAtOnce = 126 * kMiB;
  constexpr auto kPace = 100ms;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const std::string json = "Content-Type: application/json\r\n";
  Signal firstWaits, secondHolds, go, firstDone, secondDone;
  Exchange first, second;
  Tally small;
  int smallCount = 0, smallServed = 0;
  Clock::duration smallSlowest{};
  bool secondHeld = false;
  {
    std::jthread a([&] {
      Conversation conversation(to, deadline);
      conversation.send(requestHead("POST", kPayloadLogRoute, to, "", json, kFirst), Body(), deadline);
      firstWaits.set();
      go.waitUntil(deadline);
      conversation.send("", payloadOfLength(kFirst), deadline);
      first = conversation.finish(deadline);
      firstDone.set();
    });
    std::jthread b([&] {
      firstWaits.waitUntil(deadline);
      Conversation conversation(to, deadline);
      Body atOnce;
      atOnce.add(R"({"message":")");
      addDigits(atOnce, kSecondAtOnce - 12);
      Body rest;
      addDigits(rest, kSecond - kSecondAtOnce - 2).add("\"}");
      conversation.send(requestHead("POST", kPayloadLogRoute, to, "", json, kSecond), std::move(atOnce), deadline);
      secondHolds.set();
      go.waitUntil(deadline);
      conversation.send("", std::move(rest), deadline);
      second = conversation.finish(deadline);
      secondDone.set();
    });
    firstWaits.waitUntil(deadline);
    // A and B go on once a small POST was answered while B held its 126 MiB, or after 3 s (a gateway
    // that takes none of B's bytes while A waits is not waited for long: A's head would be too
    // slow for its body).
    const auto goBy = Clock::now() + 3s;
    for (auto next = Clock::now(); !(firstDone.waitUntil(next) && secondDone.waitUntil(next)); next += kPace) {
      if (Clock::now() >= deadline) break;
      const bool held = secondHolds.waitUntil(Clock::now());
      Body two;
      two.add("{}");
      const auto reply = exchange(to, requestHead("POST", kPayloadLogRoute, to, "", json, 2), std::move(two),
                                  std::min(deadline, Clock::now() + 10s));
      ++smallCount;
      smallSlowest = std::max(smallSlowest, reply.took);
      if (reply.status == 200 && reply.whole) ++smallServed;
      small.add(reply.outcome() + (reply.status == 503 && reply.retryAfter ? " with Retry-After" : ""));
      if (held) secondHeld = true;
      if (held || Clock::now() >= goBy) go.set();
    }
    go.set();
  }
  const auto served = [](const Exchange& reply) { return reply.status == 200 && reply.whole; };
  const bool secondAnswered = served(second) || (second.status == 503 && second.retryAfter);
  if (!served(first) || !secondAnswered || smallServed != smallCount || smallCount == 0) verdict.fail();
  const auto text = [](const Exchange& reply) {
    return reply.outcome() + (reply.status == 503 && reply.retryAfter ? " with Retry-After" : "") +
           printed(" in %.1f s", seconds(reply.took));
  };
  verdict << "A (65.25 MiB, its head first): " + text(first) + "; B (126 of 128 MiB, then the rest" +
                 (secondHeld ? "" : "; its 126 MiB not taken within 3 s") + "): " + text(second) +
                 printed("; %d 2-byte POSTs beside them: %s (slowest %.1f s) (expected 200 each)", smallCount,
                         small.text().c_str(), seconds(smallSlowest));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Two clients that send most of a body of 128 MiB and of 64 MiB at once, then a byte every 3 s,
// beside small POSTs every 2 s for 24 s: at most one in ten refused (503), the rest served; and
// each holder ended with 408 within 7 s of slowing down.
Verdict slowHolders(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kTrickle = 3s;
  constexpr auto kBound = 7s;
  constexpr auto kWatch = 24s;
  constexpr auto kPace = 2s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const std::string json = "Content-Type: application/json\r\n";
  struct Holder {
    std::uint64_t declared;
    std::uint64_t atOnce;
    Signal slowed;
    std::optional<Clock::time_point> slowedAt;
    Exchange reply;
  };
  std::array<Holder, 2> holders{{{128 * kMiB, 127 * kMiB, {}, {}, {}}, {64 * kMiB, 63 * kMiB, {}, {}, {}}}};
  std::atomic<bool> stop{false};
  Tally tally;
  int requests = 0, busy = 0, served = 0;
  Clock::duration slowest{};
  {
    std::vector<std::jthread> holding;
    for (Holder& holder : holders) {
      holding.emplace_back([&, one = &holder] {
        Conversation conversation(to, deadline);
        Body body;
        body.add(R"({"message":")");
        addDigits(body, one->atOnce - 12);
        const bool sent = conversation.send(requestHead("POST", kPayloadLogRoute, to, "", json, one->declared),
                                            std::move(body), deadline);
        if (sent) one->slowedAt = Clock::now();
        one->slowed.set();
        while (sent && !stop && Clock::now() < deadline) {
          if (conversation.awaitReply(std::min(deadline, Clock::now() + kTrickle))) break;
          Body byte;
          byte.add("0");
          if (!conversation.send("", std::move(byte), deadline)) break;
        }
        one->reply = conversation.finish(Clock::now());
      });
    }
    // The small POSTs begin once both holders slowed down (or 15 s on, when the gateway took not
    // all of their bytes by then).
    const auto holdBy = std::min(deadline, Clock::now() + 15s);
    for (Holder& holder : holders) holder.slowed.waitUntil(holdBy);
    const auto end = std::min(deadline, Clock::now() + kWatch);
    for (auto next = Clock::now(); Clock::now() < end; next += kPace) {
      std::this_thread::sleep_until(next);
      Body body;
      body.add(R"({"message":"small"})");
      const auto reply = exchange(to, requestHead("POST", kPayloadLogRoute, to, "", json, body.length()),
                                  std::move(body), std::min(deadline, Clock::now() + 10s));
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
  std::string separator;
  verdict << "holders of 127 of 128 MiB and 63 of 64 MiB, then a byte every 3 s: ";
  for (const Holder& holder : holders) {
    const auto& reply = holder.reply;
    const auto after = holder.slowedAt && reply.answeredAt ? *reply.answeredAt - *holder.slowedAt : Clock::duration{};
    const bool ended = holder.slowedAt && reply.status == 408 && reply.whole && after <= kBound;
    if (!ended) verdict.fail();
    verdict << separator + reply.outcome();
    if (!holder.slowedAt) {
      verdict << " (its bytes not taken)";
    } else if (reply.answeredAt) {
      verdict << printed(" %.1f s after it slowed down", seconds(after));
    }
    separator = " and ";
  }
  verdict << printed(
      " (expected 408 within %.0f s); beside them %d small POSTs, %d refused with 503 (at most one in ten); "
      "replies %s; slowest %.1f s",
      seconds(kBound), requests, busy, tally.text().c_str(), seconds(slowest));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// What came back on one connection for raw request bytes: all of it (up to kKeptReplyBytes), when
// the first reply was whole, and whether the gateway closed.
struct RawReplies {
  std::string bytes;
  std::optional<Clock::duration> firstAfter;
  int firstStatus = 0;
  bool closed = false;
  std::string failure;

  // The replies among the bytes: each a head, then a body of its Content-Length (without one, the
  // next reply is looked for past the head).
  int count() const {
    int replies = 0;
    for (std::size_t at = bytes.find("HTTP/1."); at != std::string::npos; at = bytes.find("HTTP/1.", at)) {
      ++replies;
      const std::size_t headEnd = bytes.find("\r\n\r\n", at);
      if (headEnd == std::string::npos) break;
      std::string head = bytes.substr(at, headEnd - at);
      for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::size_t field = head.find("\r\ncontent-length:");
      at = headEnd + 4 + (field == std::string::npos ? 0 : std::strtoull(head.c_str() + field + 17, nullptr, 10));
    }
    return replies;
  }
};

// Sends `request` at once on a new connection and reads what comes back until the gateway closes,
// or for `quiet` after the first reply was whole, by `deadline`.
RawReplies rawExchange(const Endpoint& to, const std::string& request, Clock::duration quiet,
                       Clock::time_point deadline) {
  RawReplies result;
  const auto begin = Clock::now();
  const int sock = connectTo(to, deadline, result.failure);
  if (sock < 0) return result;
  if (!sendAll(sock, request, deadline)) result.failure = "the request could not be sent whole";
  ReplyReader first;
  auto until = deadline;
  std::array<char, 16 * 1024> in;
  for (;;) {
    pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
    const int ready = poll(&entry, 1, millisecondsUntil(until));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t got = recv(sock, in.data(), in.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      result.closed = true;
      first.ended();
      if (first.whole() && !result.firstAfter) result.firstAfter = Clock::now() - begin;
      break;
    }
    result.bytes.append(in.data(), std::min(static_cast<std::size_t>(got), kKeptReplyBytes - result.bytes.size()));
    if (!first.whole()) first.take(in.data(), static_cast<std::size_t>(got));
    if (first.whole() && !result.firstAfter) {
      result.firstAfter = Clock::now() - begin;
      until = std::min(deadline, Clock::now() + quiet);
    }
  }
  close(sock);
  result.firstStatus = first.began() ? first.status() : 0;
  return result;
}

// Requests whose framing a server must read one way: a DELETE whose chunked body is a whole request
// for a session token (answered once, the token request never served), a POST without
// Content-Length or chunks (an empty body, answered at once), both Content-Length and chunks or a
// Content-Length that is no number (400 and closed), and a body in a coding the gateway does not
// decode (415).
Verdict framing(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kBound = 1s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const std::string host = "Host: " + to.address + ":" + std::to_string(to.port) + "\r\n";
  const std::string log = "POST " + std::string(kBase) + std::string(kPayloadLogRoute) + " HTTP/1.1\r\n" + host +
                          "Content-Type: application/json\r\n";
  const std::string small = R"({"message":"small"})";
  const std::string tokenBody =
      R"({"tenantId":"t","tenantSecret":"s","deviceId":"d","correlationId":"","requestId":""})";
  const std::string tokenRequest =
      "POST " + std::string(kBase) + std::string(kTokenRoute) + " HTTP/1.1\r\n" + host +
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(tokenBody.size()) + "\r\n\r\n" + tokenBody;
  const std::string smuggled = printed("%zx\r\n", tokenRequest.size()) + tokenRequest + "\r\n0\r\n\r\n";
  struct Case {
    std::string what;
    std::string request;
    // The first reply's status, or 0 for any but 408 and 5xx.
    int status;
    bool closes;
  };
  std::vector<Case> cases{
      {"a POST without Content-Length or chunks", log + "\r\n", 0, false},
      {"Content-Length and chunks", log + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400,
       true},
  };
  for (const char* length : {"19x", "-19", "19, 20"}) {
    cases.push_back(
        {printed("Content-Length \"%s\"", length), log + "Content-Length: " + length + "\r\n\r\n" + small, 400, true});
  }
  for (const char* coding : {"zstd", "compress"}) {
    cases.push_back({printed("Content-Encoding \"%s\"", coding),
                     log + "Content-Encoding: " + coding + "\r\nContent-Length: 19\r\n\r\n" + small, 415, false});
  }
  std::string separator;
  {
    const std::string request = "DELETE " + std::string(kBase) + std::string(kPayloadLogRoute) + " HTTP/1.1\r\n" +
                                host + "Transfer-Encoding: chunked\r\n\r\n" + smuggled;
    const auto replies = rawExchange(to, request, kBound, std::min(deadline, Clock::now() + 5s));
    const bool once = replies.count() == 1 && replies.bytes.find("\"token\"") == std::string::npos;
    if (!once) verdict.fail();
    verdict << printed("a chunked DELETE whose body is a token request: %d replies (first %d), %s", replies.count(),
                       replies.firstStatus,
                       replies.bytes.find("\"token\"") != std::string::npos ? "a token among them" : "no token");
    verdict << (replies.closed ? ", closed" : "") + std::string(" (expected one reply, no token)");
    separator = "; ";
  }
  for (const Case& c : cases) {
    // A refusal that closes is watched for its close for kCloseWait after the reply.
    const auto replies = rawExchange(to, c.request, c.closes ? kCloseWait : 0s, std::min(deadline, Clock::now() + 8s));
    const bool statusOk = c.status != 0
                              ? replies.firstStatus == c.status
                              : replies.firstStatus != 0 && replies.firstStatus != 408 && replies.firstStatus < 500;
    const bool closed = replies.closed;
    const bool inTime = replies.firstAfter && *replies.firstAfter <= kBound;
    if (!statusOk || !inTime || (c.closes && !closed)) verdict.fail();
    verdict << separator + c.what + ": " +
                   (replies.firstStatus != 0 ? std::to_string(replies.firstStatus)
                                             : (replies.failure.empty() ? "no reply" : replies.failure));
    if (replies.firstAfter) verdict << printed(" in %.1f s", seconds(*replies.firstAfter));
    verdict << (c.closes ? (closed ? ", closed" : ", left open") : "") +
                   (c.status != 0 ? printed(" (expected %d%s within 1 s)", c.status, c.closes ? ", closed" : "")
                                  : std::string(" (expected an answer within 1 s)"));
  }
  return verdict;
}

// A gateway recording its requests to a file that cannot grow past 1 MiB (RLIMIT_FSIZE, SIGXFSZ
// ignored) takes three small POSTs, one of 2 MiB whose line cannot be written whole, and three
// small POSTs more: each served (200); every line of the record but the failed one JSON, each small
// request's line there whole; and the failure said on standard error (where nothing was said before
// it).
Verdict recordAfterFailedWrite(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  if (!gateway.recordFile() || !gateway.errorFile()) return verdict;
  const std::string json = "Content-Type: application/json\r\n";
  Tally tally;
  int served = 0, requests = 0;
  auto post = [&](Body body) {
    const auto reply = exchange(to, requestHead("POST", kPayloadLogRoute, to, "", json, body.length()), std::move(body),
                                std::min(deadline, Clock::now() + 10s));
    ++requests;
    tally.add(reply.outcome());
    if (reply.status == 200 && reply.whole) ++served;
  };
  std::vector<std::string> marks;
  auto postSmall = [&](const std::string& mark) {
    marks.push_back(mark);
    Body body;
    body.add(R"({"message":")" + mark + "\"}");
    post(std::move(body));
  };
  // What the gateway said on standard error before and after the failed write.
  const auto errorText = [&] {
    std::ifstream in(*gateway.errorFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* mark : {"before-1", "before-2", "before-3"}) postSmall(mark);
  const std::size_t saidBefore = errorText().size();
  post(payloadOfLength(2 * kMiB));
  for (const char* mark : {"after-1", "after-2", "after-3"}) postSmall(mark);

  // The record's lines, once the last request's is there (it may be written after the reply).
  const auto readRecord = [&] {
    std::ifstream in(*gateway.recordFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string record = readRecord();
  for (const auto until = std::min(deadline, Clock::now() + 5s);
       record.find(marks.back()) == std::string::npos && Clock::now() < until; std::this_thread::sleep_for(20ms)) {
    record = readRecord();
  }
  int lines = 0, notJson = 0;
  std::vector<bool> found(marks.size());
  for (std::size_t at = 0; at < record.size();) {
    std::size_t end = record.find('\n', at);
    const bool ended = end != std::string::npos;
    if (!ended) end = record.size();
    const std::string_view line(record.data() + at, end - at);
    at = end + 1;
    ++lines;
    if (!ended || !nlohmann::json::accept(line)) {
      ++notJson;
      continue;
    }
    for (std::size_t i = 0; i < marks.size(); ++i) found[i] = found[i] || line.find(marks[i]) != std::string_view::npos;
  }
  const auto missing = static_cast<int>(std::ranges::count(found, false));
  const std::uint64_t nulBytes = std::ranges::count(record, '\0');
  // Its first line, once it has said something.
  std::string said = errorText();
  for (const auto until = std::min(deadline, Clock::now() + 2s); said.size() <= saidBefore && Clock::now() < until;
       std::this_thread::sleep_for(20ms)) {
    said = errorText();
  }
  said = said.size() > saidBefore ? said.substr(saidBefore, said.find('\n', saidBefore) - saidBefore) : "";
  if (served != requests || notJson > 1 || missing > 0 || said.empty()) verdict.fail();
  verdict << printed(
      "record limited to 1 MiB: 3 small POSTs, one of 2 MiB, 3 small POSTs: replies %s (expected 200 each); "
      "record of %zu bytes in %d lines, %d not JSON (at most the failed one), %d NUL bytes, %d of %zu small "
      "requests' lines missing; standard error after the failed write: ",
      tally.text().c_str(), record.size(), lines, notJson, static_cast<int>(nulBytes), missing, marks.size());
  verdict << (said.empty() ? std::string("nothing") : "\"" + said.substr(0, 160) + "\"");
  return verdict;
}

// The lanes the checks run in, side by side, one check at a time in each: the large bodies (which
// keep the gateway and this program busy), the crowds of connections (which hold up to 18,000 of
// this program's files), and the slow clients (which mostly wait).
enum class Lane { bodies, crowds, slow };

// What a check's gateway needs besides its ports.
enum Needs : unsigned {
  kNothing = 0,
  // It records its requests (--record) to a file in a folder of its own, removed after.
  kRecord = 1,
  // It serves https, with a throw-away certificate.
  kTls = 2,
  // Its record file cannot grow past 1 MiB, and its standard error goes to a file beside it.
  kLimitedRecord = 4,
};

struct Check {
  const char* name;
  // The check's bound on the gateway's memory (its peak, or its resident memory afterwards), from
  // which the ceiling is set.
  std::uint64_t memoryBound;
  Clock::duration budget;
  Verdict (*run)(Gateway&, Clock::time_point);
  Lane lane;
  unsigned needs = kNothing;
};

constexpr Check kChecks[] = {
    {"encoded-forms", 400 * kMB, 40s, encodedForms, Lane::bodies},
    {"parallel-bodies", 1200 * kMB, 45s, parallelBodies, Lane::bodies},
    {"sequential-bodies", 300 * kMB, 150s, sequentialBodies, Lane::bodies},
    {"session-answers", 300 * kMB, 120s, sessionAnswers, Lane::bodies},
    {"slow-heads", 300 * kMB, 25s, slowHeads, Lane::slow},
    {"library-refusals", 400 * kMB, 90s, libraryRefusalsOneAtATime, Lane::bodies},
    {"library-refusals-at-once", 600 * kMB, 40s, libraryRefusalsAtOnce, Lane::bodies},
    {"form-text-field", 600 * kMB, 60s, formTextField, Lane::bodies},
    {"keep-alive-clients", 300 * kMB, 40s, keepAliveClients, Lane::slow},
    {"session-shapes", 150 * kMB, 60s, sessionShapes, Lane::bodies},
    {"declared-lengths", 300 * kMB, 30s, declaredLengths, Lane::slow},
    {"long-header-line", 300 * kMB, 25s, longHeaderLine, Lane::bodies},
    {"refused-token-bodies", 400 * kMB, 120s, refusedTokenBodies, Lane::bodies},
    {"record-escapes", 600 * kMB, 60s, recordEscapes, Lane::bodies, kRecord},
    {"slow-heads-320", 300 * kMB, 40s, slowHeadsCrowd, Lane::crowds},
    {"silent-tls-320", 300 * kMB, 40s, silentTlsCrowd, Lane::crowds, kTls},
    {"unsent-bodies-320", 300 * kMB, 40s, unsentBodiesCrowd, Lane::crowds},
    {"idle-connections", 300 * kMB, 50s, idleConnections, Lane::crowds},
    {"keep-alive-heads", 400 * kMB, 60s, keepAliveHeads, Lane::crowds},
    {"pipelined-heads", 400 * kMB, 30s, pipelinedHeads, Lane::crowds},
    {"envelopes-at-once", 450 * kMB, 60s, envelopesAtOnce, Lane::bodies},
    {"envelopes-at-once-plain", 450 * kMB, 60s, plainBodiesAtOnce, Lane::bodies},
    {"envelopes-at-once-record", 450 * kMB, 60s, plainBodiesAtOnce, Lane::bodies, kRecord},
    {"refused-envelopes", 150 * kMB, 60s, refusedEnvelopes, Lane::bodies},
    {"fair-line", 600 * kMB, 60s, fairLine, Lane::bodies},
    {"slow-holders", 600 * kMB, 60s, slowHolders, Lane::slow},
    {"framing", 300 * kMB, 40s, framing, Lane::slow},
    {"record-after-failed-write", 300 * kMB, 30s, recordAfterFailedWrite, Lane::slow, kLimitedRecord},
};

constexpr std::uint64_t kMinimumCeiling = 2000 * kMB;

int usage() {
  std::string names;
  for (const Check& check : kChecks) names += (names.empty() ? "" : ", ") + std::string(check.name);
  std::fprintf(stderr,
               "usage: gateway_load [--gateway PATH] [--check NAME]... [--only NAME[,NAME]...]\n"
               "Checks a talvex-gateway program's memory and service bounds from outside (default program:\n"
               "%s). --check and --only run the named checks only: %s.\n",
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

  // The path of a file `name` in it, or none when the folder could not be made.
  std::optional<std::string> file(std::string_view name = "requests.jsonl") const {
    if (path_.empty()) return std::nullopt;
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

// Starts the check's gateway, runs the check and stops the gateway: the check's line.
std::string runCheck(const Check& check, const std::string& program, bool& passed) {
  const auto begin = Clock::now();
  const std::uint64_t available = availableMemory();
  std::uint64_t ceiling = std::max(2 * check.memoryBound, kMinimumCeiling);
  if (available > 0) ceiling = std::min(ceiling, available / 2);
  std::string error;
  GatewaySetup setup;
  std::optional<RecordFolder> folder;
  if ((check.needs & (kRecord | kLimitedRecord)) != 0) {
    folder.emplace();
    setup.recordFile = folder->file();
    if (!setup.recordFile) error = "no folder for the record file";
  }
  if ((check.needs & kLimitedRecord) != 0 && folder) {
    setup.fileSizeLimit = kMiB;
    setup.errorFile = folder->file("standard-error.txt");
  }
  std::optional<TlsFiles> tls;
  if ((check.needs & kTls) != 0) {
    tls.emplace();
    setup.tls = tls->files();
    if (!setup.tls) error = "no throw-away certificate could be made";
  }
  auto gateway = error.empty() ? Gateway::start(program, setup, ceiling, error) : nullptr;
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
  passed = verdict.passed;
  return printed("%s: %s: ", check.name, verdict.passed ? "passed" : "FAILED") + verdict.figures +
         printed("; %.1f s", seconds(Clock::now() - begin));
}

// The names in a comma-separated list.
std::vector<std::string> namesIn(std::string_view list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    if (comma > at) names.emplace_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = TALVEX_GATEWAY_PROGRAM;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--gateway" && i + 1 < argc) {
      program = argv[++i];
    } else if ((flag == "--check" || flag == "--only") && i + 1 < argc) {
      for (auto& name : namesIn(argv[++i])) only.push_back(std::move(name));
    } else {
      const bool help = flag == "--help" || flag == "-h";
      usage();
      return help ? 0 : 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  // The crowds hold many connections at once; each gateway is started with the soft limit this
  // program was given.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    startingFileLimit = files.rlim_cur;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  for (const std::string& name : only) {
    if (std::ranges::none_of(kChecks, [&](const Check& check) { return name == check.name; })) {
      std::fprintf(stderr, "gateway_load: no check \"%s\"\n", name.c_str());
      return usage();
    }
  }
  std::mutex printing;
  int passed = 0, failed = 0;
  {
    std::vector<std::jthread> lanes;
    for (const Lane lane : {Lane::bodies, Lane::crowds, Lane::slow}) {
      lanes.emplace_back([&, lane] {
        for (const Check& check : kChecks) {
          if (check.lane != lane || (!only.empty() && std::ranges::find(only, check.name) == only.end())) continue;
          bool ok = false;
          const std::string line = runCheck(check, program, ok);
          std::lock_guard lock(printing);
          (ok ? passed : failed) += 1;
          std::printf("%s\n", line.c_str());
          std::fflush(stdout);
        }
      });
    }
  }
  // This program's own memory stays small: bodies are written as they are sent.
  if (const auto own = memoryOf(getpid())) std::printf("gateway_load's own peak: %s\n", mb(own->peak).c_str());
  std::printf("gateway_load: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
