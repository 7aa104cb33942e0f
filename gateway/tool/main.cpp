// talvex-gateway: runs the local gateway until SIGINT or SIGTERM.
//
//   talvex-gateway [--bind ADDRESS] [--plain-port N] [--secure-port N] [--scenario FILE]
//                  [--record FILE] [--key-file FILE] [--tls-cert FILE --tls-key FILE [--tls-port N]]
//
// The cipher key text comes from --key-file (its first line) or from TALVEX_CIPHER_KEY. With
// --tls-cert and --tls-key (PEM files) it also serves https on --tls-port (default 7443).
//
// On SIGUSR1 it prints what it is doing as one line on standard output, for programs that drive it
// and wait for a state (Gateway::counts()):
//
//   talvex-gateway counts: answered=12 handling=0 replies=1 replies-waiting=0 requests-waiting=0
//       bytes-held=4096 lines-queued=0 connections-open=3 connections-accepted=14 handled=13   (one line)
//
// TALVEX_GATEWAY_SHAKE=<ms> delays handlers, loop resumes and reply writes at random by up to that
// long, for tests.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "gateway/gateway.h"
#include "platform/foundation/file_manager.h"

namespace {

// The largest key file read: a key text is a few dozen characters.
constexpr std::uintmax_t kMaxKeyFileSize = 4096;

int usage() {
  std::cerr << "usage: talvex-gateway [--bind ADDRESS] [--plain-port N] [--secure-port N] [--scenario FILE]\n"
               "                      [--record FILE] [--key-file FILE]\n"
               "                      [--tls-cert FILE --tls-key FILE [--tls-port N]]\n"
               "The key text comes from --key-file or TALVEX_CIPHER_KEY. With --tls-cert and --tls-key\n"
               "(PEM) it also serves https on --tls-port (default 7443).\n";
  return 2;
}

// A flag or value that is wrong: the message naming it, then the usage text.
int wrongFlag(const std::string& message) {
  std::cerr << "talvex-gateway: " << message << "\n";
  return usage();
}

std::string badPort(const std::string& flag, const char* value) {
  return flag + " \"" + value + "\" is no port number (0 to 65535)";
}

bool parsePort(const char* text, int& port) {
  try {
    std::size_t used = 0;
    int value = std::stoi(text, &used);
    if (used != std::strlen(text) || value < 0 || value > 65535) return false;
    port = value;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Memory that the allocator holds free and resident, over what it held after the last trim, that is
// given back once the freeing has stopped, and past kTrimAtOnce whatever goes on.
constexpr std::size_t kTrimAfter = 1u << 20;
constexpr std::size_t kTrimAtOnce = 64u << 20;

class MemoryKeeper {
 public:
  void everySecond() {
    const std::size_t inUse = allocated();
    const std::size_t kept = resident() > inUse ? resident() - inUse : 0;
    // Freeing has stopped when what is in use no longer falls.
    const bool stopped = inUse >= lastInUse_;
    lastInUse_ = inUse;
    const std::size_t over = kept > baseline_ ? kept - baseline_ : 0;
    if (over >= kTrimAtOnce || (over >= kTrimAfter && stopped)) {
      malloc_trim(0);
      const std::size_t after = allocated();
      baseline_ = resident() > after ? resident() - after : 0;
    } else if (kept < baseline_) {
      baseline_ = kept;
    }
  }

 private:
  // Bytes the allocator has handed out: from its arenas and mapped on their own.
  static std::size_t allocated() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
  }
  // The process's resident bytes.
  static std::size_t resident() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long size = 0, pages = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &pages);
    std::fclose(statm);
    return read == 2 ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
  }

  std::size_t lastInUse_ = 0;
  std::size_t baseline_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // A large request body passes through blocks of up to 32 MiB (the JSON reader's text growing to
  // its length, say). Left to itself, glibc keeps blocks of that size in the arena of the thread
  // that served the request once it has freed one, and keeps what they free at the top of a
  // thread's arena resident, some 40 MB for every thread that served a large body. Blocks of
  // 1 MiB and more are mapped on their own instead, and go back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // What is freed at the top of an arena stays there for the next blocks, up to 8 MiB. Trimmed at
  // every free past glibc's 128 KiB, the read buffers of thousands of keep-alive connections were
  // faulted in anew for each head, tripling the loop's time per request. The keeper below gives
  // back the main arena's top once the freeing has stopped, but a thread's arena is trimmed only by
  // its own frees, so up to 8 MiB stays resident in each thread's arena that freed large blocks:
  // a minute after 10,000 keep-alive connections closed, 50 to 65 MB resident, where trimming at
  // every free left 35 MB (16 MiB, 69 MB).
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
  // Each connection takes a descriptor: the gateway may keep as many as the hard limit allows, and
  // keeps its connections below it.
  if (rlimit limit{}; getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  // A record file past a size limit is a write that fails, said on standard error, not the end of
  // the gateway.
  signal(SIGXFSZ, SIG_IGN);
  talvex::gateway::GatewayOptions options;
  std::optional<talvex::gateway::Scenario> scenario;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      usage();
      return 0;
    }
    if (i + 1 >= argc) return wrongFlag(flag + " needs a value");
    const char* value = argv[++i];
    if (flag == "--bind") {
      options.bindAddress = value;
    } else if (flag == "--plain-port") {
      if (!parsePort(value, options.plainPort)) return wrongFlag(badPort(flag, value));
    } else if (flag == "--secure-port") {
      if (!parsePort(value, options.securePort)) return wrongFlag(badPort(flag, value));
    } else if (flag == "--tls-cert") {
      options.tlsCertFile = value;
    } else if (flag == "--tls-key") {
      options.tlsKeyFile = value;
    } else if (flag == "--tls-port") {
      if (!parsePort(value, options.tlsPort)) return wrongFlag(badPort(flag, value));
    } else if (flag == "--scenario") {
      std::string error;
      scenario = talvex::gateway::Scenario::fromFile(value, &error);
      if (!scenario) {
        std::cerr << "talvex-gateway: " << error << "\n";
        return 2;
      }
    } else if (flag == "--record") {
      options.recordFile = value;
    } else if (flag == "--key-file") {
      // The key text is one short line; a file past kMaxKeyFileSize holds no key.
      auto bytes = platform::foundation::FileManager::contents(value, kMaxKeyFileSize);
      if (!bytes || bytes->empty()) {
        std::cerr << "talvex-gateway: cannot read the key file\n";
        return 2;
      }
      std::string text(bytes->begin(), bytes->end());
      options.cipherKey = text.substr(0, text.find('\n'));
    } else {
      return wrongFlag("unknown flag \"" + flag + "\"");
    }
  }

  // Signals are taken by sigwait below; block them before any server thread exists.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  talvex::gateway::Gateway gateway(options);
  if (scenario) gateway.setScenario(std::move(*scenario));
  if (auto started = gateway.start(); !started) {
    std::cerr << "talvex-gateway: " << started.error() << "\n";
    return 1;
  }
  std::cout << "talvex-gateway listening on " << gateway.plainBaseUrl() << " (plain) and " << gateway.secureBaseUrl()
            << " (encrypted)";
  if (gateway.tlsPort() != 0) std::cout << " and " << gateway.tlsBaseUrl() << " (production, TLS)";
  std::cout << std::endl;
  // Waits for the signal, and meanwhile gives back to the system what the gateway freed: the
  // allocator keeps freed memory between blocks still in use resident (thousands of closed
  // connections leave it spread over the heap), and only a trim returns it. Trims once the freeing has
  // stopped for a second, or at once past kTrimAtOnce.
  MemoryKeeper keeper;
  const timespec second{.tv_sec = 1, .tv_nsec = 0};
  for (;;) {
    const int signal = sigtimedwait(&signals, nullptr, &second);
    if (signal == SIGINT || signal == SIGTERM) break;
    if (signal == SIGUSR1) {
      const auto c = gateway.counts();
      std::cout << "talvex-gateway counts: answered=" << c.answered << " handling=" << c.handling
                << " replies=" << c.replies << " replies-waiting=" << c.repliesWaiting
                << " requests-waiting=" << c.requestsWaiting << " bytes-held=" << c.bytesHeld
                << " lines-queued=" << c.linesQueued << " connections-open=" << c.connectionsOpen
                << " connections-accepted=" << c.connectionsAccepted << " handled=" << c.handled << std::endl;
      continue;
    }
    keeper.everySecond();
  }
  gateway.stop();
  std::cout << "talvex-gateway stopped (" << gateway.requestCount() << " requests)" << std::endl;
  return 0;
}
