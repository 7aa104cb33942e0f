// The gateway process a check starts (its address, ports, setup, memory watch, the counts it says
// and its stop), its memory read from /proc, and the files it is given (a throw-away certificate, a
// record folder).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

#include "gateway_load/common.h"

namespace gateway_load {

struct Memory {
  std::uint64_t peak = 0;      // VmHWM
  std::uint64_t resident = 0;  // VmRSS
};

// VmHWM and VmRSS of /proc/<pid>/status; none once the process has ended (a zombie has neither).
std::optional<Memory> memoryOf(pid_t pid);

// MemAvailable of /proc/meminfo, or 0.
std::uint64_t availableMemory();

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

// A loopback address of this program's own, 127.20.0.1 to 127.220.255.254.
std::string randomLoopbackAddress();

// The port of "SCHEME://ADDRESS:PORT" in `line` (its first such URL), the address being `address`.
std::optional<int> portOf(std::string_view line, std::string_view scheme, const std::string& address);

// The soft limit of open files this program was started with, which each gateway starts with.
extern rlim_t startingFileLimit;

// What the gateway says of its state: talvex-gateway prints one line on its standard output for
// each SIGUSR1,
//
//   talvex-gateway counts: answered=N handling=N replies=N replies-waiting=N requests-waiting=N
//                          bytes-held=N lines-queued=N connections-open=N connections-accepted=N
//                          handled=N
//
// (on one line). A check waits for the state it needs (Gateway::waitFor()), never for a time.
struct Counts {
  // Requests answered and recorded, each with the status its client got (0 for none), counted
  // before the reply is written.
  std::uint64_t answered = 0;
  std::uint64_t handling = 0;  // handlers running or waiting for a worker
  std::uint64_t handled = 0;   // handlers returned since the start
  // Replies made and not yet written (waiting for room, in a delay, being written), and of those the
  // ones waiting for room.
  std::uint64_t replies = 0;
  std::uint64_t repliesWaiting = 0;
  std::uint64_t requestsWaiting = 0;  // requests waiting for held bytes (only the oldest waits)
  std::uint64_t bytesHeld = 0;        // request bytes held at once
  std::uint64_t linesQueued = 0;      // record lines not yet written
  std::uint64_t connectionsOpen = 0;
  std::uint64_t connectionsAccepted = 0;

  // The line's figures, as printed.
  std::string text() const;
};

// The counts of a line the gateway printed; none when it is no such line.
std::optional<Counts> countsOf(std::string_view line);

// What came of waiting for the gateway's counts to reach a state.
struct CountsWait {
  bool reached = false;
  // The last counts read, when any were.
  std::optional<Counts> last;
  // Why none could be read (the gateway ended, or said nothing in time).
  std::string failure;
  Clock::duration took{};
};

// How a check's gateway is started besides its address and ports.
struct GatewaySetup {
  // It records its requests (--record) to this file.
  std::optional<std::string> recordFile;
  // It serves https too, with this certificate and key (PEM files).
  std::optional<std::pair<std::string, std::string>> tls;
  // Its files can grow to this many bytes (RLIMIT_FSIZE), and a write past it fails (SIGXFSZ
  // ignored) instead of ending the gateway.
  std::optional<rlim_t> fileSizeLimit;
  // Its limit of open files, soft and hard (the gateway raises its soft limit to the hard one).
  std::optional<rlim_t> openFileLimit;
  // It serves this scenario file (--scenario).
  std::optional<std::string> scenarioFile;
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
    if (setup.scenarioFile) arguments.insert(arguments.end(), {"--scenario", *setup.scenarioFile});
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
    if (outputPipe_ >= 0) close(outputPipe_);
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
  // How long the gateway took to print where it listens.
  Clock::duration startTook() const { return startTook_; }

  // Sends SIGUSR1 and reads the counts line it makes, by `deadline`; none, with `failure` saying why,
  // when no such line came (the gateway ended, or it does not say its counts).
  std::optional<Counts> counts(Clock::time_point deadline, std::string& failure) {
    std::lock_guard lock(countsMutex_);
    if (pid_ <= 0) {
      failure = "the gateway had been stopped";
      return std::nullopt;
    }
    // A line left over from an earlier wait that ran out is not this state.
    for (std::string line; pollLine(line);) {
    }
    kill(pid_, SIGUSR1);
    for (std::string line;;) {
      if (!nextLine(deadline, line)) {
        int status = 0;
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended) {
          // Reaped here: stop() finds it gone.
          ended_ = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                       : "exited with " + std::to_string(WEXITSTATUS(status));
          if (watch_) watch_->stop();
          pid_ = -1;
        }
        failure = ended ? "the gateway " + ended_ + " when asked for its counts (SIGUSR1)"
                        : "the gateway printed no counts after SIGUSR1";
        return std::nullopt;
      }
      if (auto counts = countsOf(line)) return counts;
    }
  }

  // Reads the counts until `condition` holds of them or `deadline` passes, asking every 20 ms.
  CountsWait waitFor(const std::function<bool(const Counts&)>& condition, Clock::time_point deadline) {
    CountsWait wait;
    const auto begin = Clock::now();
    for (;;) {
      wait.last = counts(Clock::now() + patience(), wait.failure);
      wait.took = Clock::now() - begin;
      if (!wait.last) return wait;
      if (condition(*wait.last)) {
        wait.reached = true;
        return wait;
      }
      if (Clock::now() >= deadline) return wait;
      std::this_thread::sleep_for(20ms);
    }
  }
  // How long the gateway took to end after stop()'s SIGTERM, and whether it was stopped.
  Clock::duration stopTook() const { return stopTook_; }
  bool stopped() const { return pid_ <= 0; }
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

  // SIGTERM, then SIGKILL when the gateway has not ended within patience() (a failure in either mode).
  // How it ended; how long it took is stopTook().
  std::string stop() {
    if (pid_ <= 0) return ended_;
    if (watch_) watch_->stop();
    const auto begin = Clock::now();
    kill(pid_, SIGTERM);
    int status = 0;
    const bool reaped = reapedWithin(patience(), status);
    stopTook_ = Clock::now() - begin;
    if (!reaped) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      ended_ = printed("did not end on SIGTERM within %.0f s and was killed", seconds(patience()));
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
    if (setup_.openFileLimit) files.rlim_cur = files.rlim_max = *setup_.openFileLimit;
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
    outputPipe_ = pipeEnds[0];
    if (pid_ < 0) {
      error = "cannot start " + program + ": " + std::strerror(opened ? forkError : openError);
      return false;
    }
    std::string line;
    const auto begin = Clock::now();
    const bool listening = nextLine(begin + patience(), line);
    startTook_ = Clock::now() - begin;
    if (!listening) {
      const std::string ended = stop();
      error = program + printed(" did not print where it listens within %.0f s", seconds(patience())) +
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

  // The next line of the gateway's standard output, by `deadline`: false when none came whole.
  bool nextLine(Clock::time_point deadline, std::string& line) {
    for (;;) {
      if (const std::size_t end = output_.find('\n'); end != std::string::npos) {
        line = output_.substr(0, end);
        output_.erase(0, end + 1);
        return true;
      }
      if (output_.size() > 64 * 1024) return false;
      pollfd entry{.fd = outputPipe_, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      std::array<char, 4096> bytes;
      const ssize_t got = read(outputPipe_, bytes.data(), bytes.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      output_.append(bytes.data(), static_cast<std::size_t>(got));
    }
  }

  // A whole line that can be had without waiting.
  bool pollLine(std::string& line) { return nextLine(Clock::now(), line); }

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
  // The gateway's standard output, and what was read of it past the last whole line.
  int outputPipe_ = -1;
  std::string output_;
  std::mutex countsMutex_;  // one SIGUSR1 and its line at a time
  Clock::duration startTook_{};
  std::string address_;
  int plainPort_ = 0;
  int securePort_ = 0;
  int tlsPort_ = 0;
  GatewaySetup setup_;
  std::unique_ptr<MemoryWatch> watch_;
  std::string ended_;
  Clock::duration stopTook_{};
};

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

}  // namespace gateway_load
