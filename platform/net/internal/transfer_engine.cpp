#include "platform/net/internal/transfer_engine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <map>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/net/internal/curl_errors.h"
#include "platform/net/internal/transfer.h"

namespace platform::net::internal {
namespace {

using Clock = std::chrono::steady_clock;

// The longest the worker sleeps without being woken; keeps idle checks going while curl has no timer.
constexpr long kMaxWaitMs = 1000;
// How long an idle worker keeps looking for a new command before it sleeps.
constexpr auto kIdleSpin = std::chrono::microseconds(200);
// How many finished easy handles the worker keeps for later transfers.
constexpr std::size_t kSpareHandles = 4;

// Seconds to whole milliseconds, rounded up so that a short limit never becomes zero (no limit).
long toMillis(TimeInterval seconds) { return std::max(1L, static_cast<long>(std::ceil(seconds * 1000.0))); }

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// A header field that would split the request: line breaks or NUL anywhere, or a bad name.
bool unsafeField(std::string_view name, std::string_view value) {
  auto breaks = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; };
  return name.empty() || name.find_first_of(": \t") != name.npos || breaks(name) || breaks(value);
}

bool hasField(const HTTPHeaderFields& fields, std::string_view name) { return fields.find(name) != fields.end(); }

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

constexpr std::string_view kDownloadPrefix = ".download-";

// Removes the download files of `directory` that no download holds locked: those of a process
// that ended during a download. A file being written, or still handed to its completion, is
// locked by its download and stays.
void removeAbandonedDownloads(const std::filesystem::path& directory) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kDownloadPrefix) || name.size() != kDownloadPrefix.size() + 6) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info{};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(it->path().c_str());
    }
    ::close(fd);
  }
}

}  // namespace

// One started transfer, owned by the worker and touched only on its thread (curl's callbacks
// included).
struct EngineState::Exchange {
  std::shared_ptr<Transfer> transfer;
  EasyHandle easy;
  SlistHandle headerList;
  std::vector<std::uint8_t> received;
  // The longest body the transfer takes, and how much has come.
  std::size_t limit = 0;
  std::size_t length = 0;
  bool tooLong = false;
  // Where the body of a reply that is no success is cut, and whether it was: a cut body ends the
  // transfer as a reply.
  std::size_t errorLimit = 0;
  bool cut = false;
  // A download streams its body into this file, which is removed unless handed to the completion.
  int file = -1;
  std::filesystem::path filePath;
  std::shared_ptr<DownloadLock> fileLock;
  bool writeFailed = false;
  HTTPHeaderFields headers;
  std::optional<Clock::duration> idleLimit;
  Clock::time_point lastActivity = Clock::now();
  curl_off_t lastDown = 0;
  curl_off_t lastUp = 0;
  // How often the request may go out: curl sends it again on a fresh connection when a reused one
  // closed before any reply byte, which may follow a request the server already carried out.
  int sendsAllowed = 1;
  int sends = 0;
  bool resendRefused = false;
  char errorText[CURL_ERROR_SIZE] = {};

  void touch() { lastActivity = Clock::now(); }

  Exchange() = default;
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  ~Exchange() { discardFile(); }

  // Removes a download's file that was not handed over.
  void discardFile() {
    if (file >= 0) ::close(file);
    file = -1;
    if (!filePath.empty()) ::unlink(filePath.c_str());
    filePath.clear();
    fileLock.reset();
  }

  // Makes the download's file in `directory` and locks it; false when it cannot be made.
  bool createFile(const std::filesystem::path& directory) {
    removeAbandonedDownloads(directory);
    // Another session's sweep may remove the new file before it is locked: then a new one is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::string path = (directory / (std::string(kDownloadPrefix) + "XXXXXX")).string();
      file = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600
      if (file < 0) return false;
      filePath = path;
      fileLock = std::make_shared<DownloadLock>();
      fileLock->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat info{};
      if (fileLock->fd >= 0 && ::flock(fileLock->fd, LOCK_EX) == 0 && ::fstat(file, &info) == 0 && info.st_nlink > 0) {
        return true;
      }
      discardFile();
    }
    return false;
  }

  // Closes the download's file and hands it over; nullopt when it could not be written whole.
  std::optional<std::filesystem::path> takeFile() {
    const bool closed = ::close(file) == 0;
    file = -1;
    if (!closed) return std::nullopt;
    return std::exchange(filePath, {});
  }

  // Whether the reply whose body is coming has a status that is no success.
  bool isErrorReply() const {
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return status < 200 || status > 299;
  }

  // Keeps `n` bytes of the body; false when the download's file cannot take them.
  bool keep(const char* data, size_t n) {
    length += n;
    if (file >= 0) {
      if (!writeAll(file, data, n)) {
        writeFailed = true;
        return false;
      }
    } else {
      received.insert(received.end(), data, data + n);
    }
    return true;
  }

  // Returning less than `n` stops the transfer (CURLE_WRITE_ERROR).
  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Exchange*>(user);
    const size_t n = size * count;
    self->touch();
    if (self->length + n > self->errorLimit && self->errorLimit < self->limit && self->isErrorReply()) {
      // The bytes up to the cut are kept, and the rest is never read.
      if (self->keep(data, self->errorLimit - self->length)) self->cut = true;
      return 0;
    }
    if (n > self->limit - self->length) {
      self->tooLong = true;
      return 0;
    }
    return self->keep(data, n) ? n : 0;
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Exchange*>(user);
    const size_t n = size * count;
    self->touch();
    std::string_view line = trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
      self->headers.clear();  // a new reply begins (after an interim 1xx one)
      return n;
    }
    const auto colon = line.find(':');
    if (colon == line.npos) return n;
    const std::string_view name = trim(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    if (name.empty()) return n;
    if (auto it = self->headers.find(name); it != self->headers.end()) {
      it->second.append(", ").append(value);
    } else {
      self->headers.emplace(std::string(name), std::string(value));
    }
    return n;
  }

  // Runs each time curl is about to send the request, its resends included.
  static int onPrereq(void* user, char*, char*, int, int) {
    auto* self = static_cast<Exchange*>(user);
    if (++self->sends <= self->sendsAllowed) return CURL_PREREQFUNC_OK;
    self->resendRefused = true;
    return CURL_PREREQFUNC_ABORT;
  }

  static int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* self = static_cast<Exchange*>(user);
    if (down != self->lastDown || up != self->lastUp) {
      self->lastDown = down;
      self->lastUp = up;
      self->touch();
    }
    return 0;
  }
};

class EngineState::Worker {
 public:
  explicit Worker(EngineState& engine) : engine_(engine), multi_(engine.multi_.get()) {}
  ~Worker() {
    for (auto& [easy, exchange] : active_) curl_multi_remove_handle(multi_, easy);
  }

  // One turn: runs the commands, moves the transfers on, and waits for sockets, time-outs or news
  // until `until` at the latest.
  void drive(Clock::time_point until);

 private:
  using Active = std::map<CURL*, std::unique_ptr<Exchange>>;

  void start(std::shared_ptr<Transfer> transfer);
  // Sets up the easy handle; returns the failure that stops the transfer before it starts, if any.
  std::optional<Outcome> prepare(Exchange& exchange);
  void finish(Active::iterator it, Outcome outcome);
  void finishUnstarted(Transfer& transfer, Outcome outcome);
  // A cleared easy handle: a spare one when there is one, else a new one.
  EasyHandle takeHandle();
  // Keeps the handle of a finished transfer for a later one, or frees it.
  void keepHandle(EasyHandle handle);
  void cancelOne(const Transfer* transfer);
  void collectDone();
  // Fails the transfers that waited too long for bytes; returns the nearest deadline of the rest.
  std::optional<Clock::time_point> expireIdle();
  void settled();
  // Watches for news (a command or a posted task) for up to `spin`; true when some came.
  bool watchBriefly(Clock::duration spin);

  EngineState& engine_;
  CURLM* const multi_;
  Active active_;
  // Easy handles of finished transfers, reset before reuse; sparing a new handle per transfer.
  std::vector<EasyHandle> spare_;
};

void EngineState::Worker::drive(Clock::time_point until) {
  std::vector<Command> commands;
  {
    std::lock_guard lock(engine_.mutex_);
    commands.swap(engine_.commands_);
  }
  for (auto& command : commands) {
    switch (command.kind) {
      case Command::Kind::submit:
        start(std::move(command.transfer));
        break;
      case Command::Kind::cancel:
        cancelOne(command.transfer.get());
        break;
      case Command::Kind::cancelAll:
        while (!active_.empty()) finish(active_.begin(), Outcome::failure(URLError::Code::cancelled));
        break;
      case Command::Kind::stopDownloads:
        for (auto it = active_.begin(); it != active_.end();) {
          auto next = std::next(it);
          if (it->second->transfer->downloadDirectory()) finish(it, Outcome::failure(URLError::Code::cancelled));
          it = next;
        }
        if (command.done) command.done();
        break;
    }
  }
  int running = 0;
  curl_multi_perform(multi_, &running);
  collectDone();
  const auto deadline = expireIdle();

  long waitMs = -1;
  curl_multi_timeout(multi_, &waitMs);
  if (waitMs < 0 || waitMs > kMaxWaitMs) waitMs = kMaxWaitMs;
  const Clock::time_point wakeAt = deadline ? std::min(*deadline, until) : until;
  if (wakeAt != Clock::time_point::max()) {
    const auto now = Clock::now();
    const long untilWake =
        wakeAt <= now ? 0 : static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count());
    waitMs = std::min(untilWake, waitMs);
  }
  // Finished transfers posted their handlers, or the queue holds tasks: the queue goes first.
  if (waitMs > 0 && !engine_.pending_.load()) {
    // Requests often come one after another, the next soon after the last reply: an idle worker
    // looks for news for a short while before it sleeps, sparing the next request a wake-up.
    const Clock::duration spin = std::min<Clock::duration>(kIdleSpin, std::chrono::milliseconds(waitMs));
    const bool news = active_.empty() && watchBriefly(spin);
    if (!news) {
      engine_.sleeping_.store(true);
      // A wake-up from another thread, even one sent before this call, makes it return at once.
      if (!engine_.pending_.load()) curl_multi_poll(multi_, nullptr, 0, static_cast<int>(waitMs), nullptr);
      engine_.sleeping_.store(false);
    }
  }
  // Lowered before the queue looks for tasks and the next turn for commands, so none is missed.
  engine_.pending_.store(false);
}

bool EngineState::Worker::watchBriefly(Clock::duration spin) {
  const auto until = Clock::now() + spin;
  do {
    if (engine_.pending_.load()) return true;
    std::this_thread::yield();
  } while (Clock::now() < until);
  return engine_.pending_.load();
}

void EngineState::Worker::start(std::shared_ptr<Transfer> transfer) {
  auto exchange = std::make_unique<Exchange>();
  exchange->transfer = std::move(transfer);
  if (auto failure = prepare(*exchange)) {
    exchange->discardFile();
    finishUnstarted(*exchange->transfer, std::move(*failure));
    return;
  }
  CURL* easy = exchange->easy.get();
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    finishUnstarted(*exchange->transfer, Outcome::failure(URLError::Code::unknown, "curl_multi_add_handle failed"));
    return;
  }
  active_.emplace(easy, std::move(exchange));
}

std::optional<Outcome> EngineState::Worker::prepare(Exchange& exchange) {
  const URLRequest& request = exchange.transfer->request();
  if (!request.url) return Outcome::failure(URLError::Code::badURL, "the request has no URL");
  for (const auto& [name, value] : request.allHTTPHeaderFields) {
    if (unsafeField(name, value)) return Outcome::failure(URLError::Code::unknown, "malformed header field: " + name);
  }
  if (request.httpMethod.empty() || request.httpMethod.find_first_of(" \t\r\n") != std::string::npos) {
    return Outcome::failure(URLError::Code::unknown, "malformed method");
  }
  exchange.easy = takeHandle();
  CURL* easy = exchange.easy.get();
  if (easy == nullptr) return Outcome::failure(URLError::Code::unknown, "curl_easy_init failed");

  const auto& configuration = engine_.configuration_;
  std::optional<TimeInterval> idle;
  for (TimeInterval limit : {request.timeoutInterval, configuration.timeoutIntervalForRequest}) {
    if (limit > 0) idle = idle ? std::min(*idle, limit) : limit;
  }
  if (idle) exchange.idleLimit = std::chrono::milliseconds(toMillis(*idle));
  if (const auto& directory = exchange.transfer->downloadDirectory()) {
    exchange.limit = configuration.maximumDownloadLength;
    if (!exchange.createFile(*directory)) {
      return Outcome::failure(URLError::Code::cannotCreateFile, "cannot create a file in " + directory->string());
    }
  } else {
    exchange.limit = configuration.maximumReplyLength;
  }
  exchange.errorLimit = configuration.maximumErrorBodyLength;

  curl_easy_setopt(easy, CURLOPT_URL, request.url->absoluteString().c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &exchange);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, exchange.errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // The path travels as the URL holds it: curl would otherwise resolve "." and ".." segments.
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  // Peer and host are always verified; there is deliberately no way to turn this off.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (configuration.certificateAuthorityFile) {
    // The file alone: the system's folder of authorities is left out too.
    curl_easy_setopt(easy, CURLOPT_CAINFO, configuration.certificateAuthorityFile->c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
  }
  if (idle) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMillis(*idle));
  if (configuration.timeoutIntervalForResource > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMillis(configuration.timeoutIntervalForResource));
  }

  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Exchange::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &exchange);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  const std::string& method = request.httpMethod;
  // A lost reply to a request that is not idempotent is the caller's to handle: the server may
  // have carried it out. A request that only reads may go out once more.
  exchange.sendsAllowed = method == "GET" || method == "HEAD" || method == "OPTIONS" ? 2 : 1;
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Exchange::onPrereq);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &exchange);
  const auto& body = request.httpBody;
  if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (body || method == "POST") {
    // The body lives in the transfer's request, which outlives the easy handle.
    static const char kEmpty[] = "";
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->size() : 0));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                     body && !body->empty() ? reinterpret_cast<const char*>(body->data()) : kEmpty);
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  curl_slist* list = nullptr;
  auto append = [&list](const std::string& line) {
    curl_slist* next = curl_slist_append(list, line.c_str());
    if (next == nullptr) return false;
    list = next;
    return true;
  };
  bool ok = true;
  for (const auto& [name, value] : request.allHTTPHeaderFields) {
    // "Name;" is curl's way of sending a field with an empty value.
    ok = ok && append(value.empty() ? name + ";" : name + ": " + value);
  }
  // Only the request's own fields travel: no "Expect: 100-continue" and no made-up content type,
  // also on a POST without a body, where curl would add a form type of its own.
  if (!hasField(request.allHTTPHeaderFields, "Expect")) ok = ok && append("Expect:");
  if ((body || method == "POST") && !hasField(request.allHTTPHeaderFields, "Content-Type")) {
    ok = ok && append("Content-Type:");
  }
  exchange.headerList.reset(list);
  if (!ok) return Outcome::failure(URLError::Code::unknown, "out of memory for header fields");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  return std::nullopt;
}

void EngineState::Worker::finish(Active::iterator it, Outcome outcome) {
  curl_multi_remove_handle(multi_, it->first);
  auto exchange = std::move(it->second);
  active_.erase(it);
  exchange->discardFile();  // gone before anyone hears of the outcome
  exchange->transfer->complete(std::move(outcome));
  keepHandle(std::move(exchange->easy));
  settled();
}

EasyHandle EngineState::Worker::takeHandle() {
  if (spare_.empty()) return makeEasyHandle();
  EasyHandle handle = std::move(spare_.back());
  spare_.pop_back();
  return handle;
}

void EngineState::Worker::keepHandle(EasyHandle handle) {
  if (!handle || spare_.size() >= kSpareHandles) return;
  // Every option goes back to its default; the multi handle keeps the connections and the DNS cache.
  curl_easy_reset(handle.get());
  spare_.push_back(std::move(handle));
}

void EngineState::Worker::finishUnstarted(Transfer& transfer, Outcome outcome) {
  transfer.complete(std::move(outcome));
  settled();
}

void EngineState::Worker::settled() {
  std::lock_guard lock(engine_.mutex_);
  --engine_.inFlight_;
}

void EngineState::Worker::cancelOne(const Transfer* transfer) {
  auto it = std::find_if(active_.begin(), active_.end(),
                         [transfer](const auto& entry) { return entry.second->transfer.get() == transfer; });
  if (it != active_.end()) finish(it, Outcome::failure(URLError::Code::cancelled));
}

void EngineState::Worker::collectDone() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = active_.find(message->easy_handle);
    if (it == active_.end()) continue;
    const CURLcode result = message->data.result;
    Exchange& exchange = *it->second;
    CURL* easy = exchange.easy.get();
    if (exchange.tooLong) {
      finish(it, Outcome::failure(URLError::Code::dataLengthExceedsMaximum,
                                  "the reply is longer than " + std::to_string(exchange.limit) + " bytes"));
      continue;
    }
    if (exchange.resendRefused) {
      finish(it, Outcome::failure(URLError::Code::networkConnectionLost,
                                  "the connection closed before the reply; the request is not sent again"));
      continue;
    }
    if (exchange.writeFailed) {
      finish(it, Outcome::failure(URLError::Code::cannotWriteToFile, "cannot write " + exchange.filePath.string()));
      continue;
    }
    // A cut body stopped the transfer on purpose: what came before the cut is the reply.
    if (result != CURLE_OK && !exchange.cut) {
      long osErrno = 0;
      curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
      std::string detail = exchange.errorText[0] != '\0' ? exchange.errorText : curl_easy_strerror(result);
      finish(it, Outcome::failure(urlErrorCodeFor(result, osErrno), std::move(detail)));
      continue;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 100 || status > 999) {
      finish(it, Outcome::failure(URLError::Code::badServerResponse, "no HTTP status"));
      continue;
    }
    // Redirects are not followed, so the effective URL is almost always the request's own.
    const std::optional<URL>& requested = exchange.transfer->request().url;
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    std::optional<URL> url;
    if (effective != nullptr && !(requested && requested->absoluteString() == effective)) {
      url = URL::fromString(effective);
    }
    if (!url) url = requested;
    auto response =
        std::make_shared<const HTTPURLResponse>(*url, static_cast<int>(status), std::move(exchange.headers));
    if (exchange.file >= 0) {
      std::optional<std::filesystem::path> location = exchange.takeFile();
      if (!location) {
        finish(it, Outcome::failure(URLError::Code::cannotWriteToFile, "cannot write the downloaded file"));
        continue;
      }
      finish(it,
             Outcome{std::nullopt, std::move(response), nullptr, std::move(location), std::move(exchange.fileLock)});
      continue;
    }
    finish(it, Outcome{std::move(exchange.received), std::move(response), nullptr, std::nullopt, nullptr});
  }
}

std::optional<Clock::time_point> EngineState::Worker::expireIdle() {
  std::optional<Clock::time_point> nearest;
  const auto now = Clock::now();
  for (auto it = active_.begin(); it != active_.end();) {
    const Exchange& exchange = *it->second;
    if (!exchange.idleLimit) {
      ++it;
      continue;
    }
    const auto deadline = exchange.lastActivity + *exchange.idleLimit;
    if (deadline <= now) {
      auto expired = it++;
      finish(expired, Outcome::failure(URLError::Code::timedOut, "no data arrived within the request time-out"));
      continue;
    }
    nearest = nearest ? std::min(*nearest, deadline) : deadline;
    ++it;
  }
  return nearest;
}

EngineState::EngineState(URLSessionConfiguration configuration)
    : configuration_(configuration),
      multi_(makeMultiHandle()),
      worker_(multi_ ? std::make_unique<Worker>(*this) : nullptr) {
  if (!multi_) {
    std::fputs("platform/net: curl_multi_init failed\n", stderr);
    std::abort();
  }
}

EngineState::~EngineState() = default;

bool EngineState::submit(std::shared_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    if (refusing_ || released_ || (refusingDownloads_ && transfer->downloadDirectory())) return false;
    ++inFlight_;
    commands_.push_back({Command::Kind::submit, std::move(transfer), nullptr});
  }
  wake();
  return true;
}

void EngineState::cancel(std::shared_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({Command::Kind::cancel, std::move(transfer), nullptr});
  }
  wake();
}

void EngineState::cancelAll() {
  {
    std::lock_guard lock(mutex_);
    refusing_ = true;
    commands_.push_back({Command::Kind::cancelAll, nullptr, nullptr});
  }
  wake();
}

void EngineState::stopDownloads(std::function<void()> stopped) {
  {
    std::lock_guard lock(mutex_);
    refusingDownloads_ = true;
    commands_.push_back({Command::Kind::stopDownloads, nullptr, std::move(stopped)});
  }
  wake();
}

void EngineState::release() {
  std::lock_guard lock(mutex_);
  released_ = true;
}

void EngineState::drive(std::chrono::steady_clock::time_point until) { worker_->drive(until); }

void EngineState::wake() {
  pending_.store(true);
  if (sleeping_.load()) curl_multi_wakeup(multi_.get());
}

bool EngineState::busy() {
  std::lock_guard lock(mutex_);
  return inFlight_ > 0 || !commands_.empty();
}

TransferEngine::TransferEngine(URLSessionConfiguration configuration, std::string queueLabel)
    : state_(std::make_shared<EngineState>(configuration)),
      delegateQueue_(std::make_shared<dispatch::SerialQueue>(std::move(queueLabel), state_)) {}

TransferEngine::~TransferEngine() { state_->release(); }

}  // namespace platform::net::internal
