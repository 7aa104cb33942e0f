#include "examples/host/host_run.h"

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "TalvexLite/folder_capture_source.h"
#include "examples/host/host_actions.h"
#include "examples/host/host_script.h"
#include "examples/host/recording_callback.h"
#include "examples/host/screen_watcher.h"
#include "examples/host/transcript.h"
#include "platform/device/application.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/error.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/window.h"

namespace talvex::host {

namespace ui = platform::ui;
using std::chrono::milliseconds;

namespace {

// The host application's own screen, from which it presents the framework.
class HostViewController final : public ui::UIViewController {};

// How long the host waits after the dismissal for a report that comes with it.
constexpr milliseconds kReportGrace{2000};

// Bounds on the work the main queue runs before an action (settle()). What an action finds there is
// a handful of tasks (at most 14 in the end-to-end walks, run within 0.11 s under AddressSanitizer on
// a busy machine); the bounds only cut off work that keeps posting itself, after 10,000 quick tasks
// or a second of slow ones, and the action then goes ahead.
constexpr std::size_t kSettleMaxTasks = 10'000;
constexpr milliseconds kSettleTimeout{1000};

std::string secondsText(milliseconds duration) {
  std::ostringstream text;
  text << static_cast<double>(duration.count()) / 1000 << " s";
  return text.str();
}

// Lines typed on the terminal, read on a thread of their own so the main loop keeps running. The
// thread is left to end with the process: a read of the terminal cannot be cut short.
class CommandReader {
 public:
  CommandReader() : state_(std::make_shared<State>()) {
    std::thread([state = state_] {
      std::string line;
      while (std::getline(std::cin, line)) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
      }
      std::lock_guard lock(state->mutex);
      state->closed = true;
    }).detach();
  }
  std::optional<std::string> next() {
    std::lock_guard lock(state_->mutex);
    if (state_->lines.empty()) return std::nullopt;
    std::string line = std::move(state_->lines.front());
    state_->lines.pop_front();
    return line;
  }
  bool closed() {
    std::lock_guard lock(state_->mutex);
    return state_->closed && state_->lines.empty();
  }

 private:
  struct State {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool closed = false;
  };
  std::shared_ptr<State> state_;
};

// "tap <id>", "type <id> <text>", "popup <title>", "popup close"; "quit" and unknown lines give nullopt.
std::optional<ScriptStep> command(const std::string& line) {
  std::istringstream words(line);
  std::string verb, first;
  words >> verb >> first;
  std::string rest;
  std::getline(words >> std::ws, rest);
  if (verb == "tap" && !first.empty() && rest.empty()) return Tap{first};
  if (verb == "type" && !first.empty()) return TypeText{first, rest};
  if (verb == "popup" && first == "close" && rest.empty()) return PopupClose{};
  if (verb == "popup" && !first.empty()) return PopupButton{rest.empty() ? first : first + " " + rest};
  if (verb == "picker" && (first == "export" || first == "cancel") && rest.empty())
    return DocumentPickerChoice{first == "export"};
  return std::nullopt;
}

class Session {
 public:
  Session(const HostOptions& options, std::ostream& transcript, std::ostream& diagnostics)
      : options_(options),
        transcript_(transcript, options.interactive ? TranscriptFormat::text : options.transcript),
        records_(transcript),
        diagnostics_(diagnostics) {}

  int run(const FrameworkEntry& entry) {
    auto arguments = options_.record;
    arguments.talvexCallBack = callback_;
    std::optional<TalvexInitModel> record;
    try {
      record.emplace(std::move(arguments));
    } catch (const platform::NSError& refused) {
      records_ << refused.domain() << std::endl;
      return kExitRecordRefused;
    }
    std::vector<ScriptStep> steps;
    if (options_.script) {
      auto loaded = loadScript(*options_.script);
      if (!loaded) return usageError(loaded.error());
      steps = std::move(*loaded);
    }
    if (options_.interactive && !isatty(STDIN_FILENO)) return usageError("--interactive needs a terminal on stdin");

    // The camera of the capture screens: the pictures of the folder given.
    if (options_.captureDir)
      talvexlite::setCaptureSource(std::make_shared<talvexlite::FolderCaptureSource>(*options_.captureDir));
    auto host = std::make_shared<HostViewController>();
    window_->setRootViewController(host);
    window_->makeKeyAndVisible();
    auto framework = entry(std::move(*record), host);
    if (!framework) {
      diagnostics_ << "talvex-host: the framework gave no screen to present" << std::endl;
      return kExitFailure;
    }
    watcher_.emplace(host, framework, options_.transcript == TranscriptFormat::text || options_.interactive);
    // A tap or keystroke that no user could make is the script's fault, never done quietly.
    auto previousHandler = ui::setImpossibleInputHandler([this](const std::string& message) { impossible_ = message; });
    // The platform calls the framework makes on the device (opening the app's settings).
    platform::device::UIApplication::shared().setOpenObserver(
        [this](const std::string& url) { openedURLs_.push_back(OpenURLEvent{url}); });
    host->present(framework, true);

    int exitCode = options_.interactive ? drive() : play(steps);
    // A dismissal is refused while a transition runs.
    runUntil([&] { return !window_->isTransitioning(); }, kReportGrace);
    if (host->presentedViewController()) host->dismiss(false);
    ui::setImpossibleInputHandler(std::move(previousHandler));
    platform::device::UIApplication::shared().setOpenObserver(nullptr);
    return exitCode;
  }

 private:
  enum class Report { none, success, failure };

  int usageError(const std::string& message) {
    diagnostics_ << "talvex-host: " << message << std::endl;
    return kExitUsage;
  }

  // Writes what happened since the last look; true once the framework is gone.
  bool observe() {
    for (auto& event : callback_->take()) {
      if (std::holds_alternative<SucceedEvent>(event)) report_ = Report::success;
      if (std::holds_alternative<FailEvent>(event)) report_ = Report::failure;
      transcript_.write(event);
    }
    for (auto& event : openedURLs_) transcript_.write(event);
    openedURLs_.clear();
    for (auto& event : watcher_->look()) {
      transcript_.write(event);
      if (options_.interactive && std::holds_alternative<ScreenEvent>(event)) transcript_.note(prompt());
    }
    return watcher_->dismissed();
  }

  bool runUntil(const std::function<bool()>& done, milliseconds timeout) {
    return platform::dispatch::RunLoop::main().runUntil(done, timeout);
  }

  // Lets the main queue run the work that is due there (bounded), writing what happens after each
  // task; true once the framework is gone. A touch on a device cannot overtake work already queued
  // on the main queue: what the action before set going there (a loader shown, a request marked) is
  // in place before the next one acts. Replies still on their way and timers not yet due are not
  // waited for.
  bool settle() {
    platform::dispatch::RunLoop::main().runUntilIdle(kSettleMaxTasks, kSettleTimeout, [this] { return observe(); });
    return observe();
  }

  int scriptError(std::size_t index, const ScriptStep& step, const std::string& why) {
    diagnostics_ << "talvex-host: script error: step " << index + 1 << " (" << describeStep(step) << ") " << why
                 << std::endl;
    return kExitUsage;
  }

  int play(const std::vector<ScriptStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      bool performed = false;
      std::string why;
      std::vector<HostEvent> done;
      // A wait only looks, and holds as soon as its screen is on top between two tasks; an action
      // first lets the main queue settle.
      const bool acts = !std::holds_alternative<WaitFor>(steps[i]);
      runUntil(
          [&] {
            return (acts ? settle() : observe()) || impossible_ ||
                   (performed = performStep(steps[i], *watcher_, &why, &done));
          },
          options_.timeout);
      for (const auto& event : done) transcript_.write(event);
      if (impossible_) return scriptError(i, steps[i], "could not happen: " + *impossible_);
      if (performed) continue;
      if (watcher_->dismissed()) {
        diagnostics_ << "talvex-host: the framework was dismissed before step " << i + 1 << " ("
                     << describeStep(steps[i]) << ")" << std::endl;
        return kExitTimedOut;
      }
      // A control that never became there, enabled and hittable fails the script.
      if (std::holds_alternative<Tap>(steps[i]) || std::holds_alternative<TypeText>(steps[i])) {
        return scriptError(i, steps[i], "could not be done within " + secondsText(options_.timeout) + ": " + why);
      }
      std::string top = watcher_->topClassName();
      diagnostics_ << "talvex-host: step " << i + 1 << " (" << describeStep(steps[i]) << ") was not done within "
                   << secondsText(options_.timeout) << "; on top: " << (top.empty() ? "nothing" : top) << std::endl;
      return kExitTimedOut;
    }
    if (!runUntil([&] { return observe(); }, options_.timeout)) {
      // A report that came already decides the exit code; the framework left open is only noted.
      diagnostics_ << "talvex-host: the framework was not dismissed within " << secondsText(options_.timeout)
                   << reportNote() << "; on top: " << watcher_->topClassName() << std::endl;
      if (report_ == Report::success) return kExitSuccess;
      if (report_ == Report::failure) return kExitFailure;
      return kExitTimedOut;
    }
    return finish();
  }

  int drive() {
    transcript_.note(
        "commands: tap <id> | type <id> <text> | popup <title> | popup close | picker export | picker cancel | quit");
    CommandReader reader;
    bool quit = false;
    auto handleLines = [&] {
      while (auto line = reader.next()) {
        if (*line == "quit") {
          quit = true;
          return;
        }
        if (auto step = command(*line); !step) {
          transcript_.note("unknown command: " + *line);
        } else {
          settle();
          if (std::string why; !performStep(*step, *watcher_, &why, &done_))
            transcript_.note("cannot do now: " + describeStep(*step) + (why.empty() ? "" : " (" + why + ")"));
        }
        for (const auto& event : std::exchange(done_, {})) transcript_.write(event);
        if (impossible_) transcript_.note("could not happen: " + *std::exchange(impossible_, std::nullopt));
      }
    };
    while (!runUntil([&] { return observe() || (handleLines(), quit || reader.closed()); }, options_.timeout)) {
    }
    if (!watcher_->dismissed()) {
      diagnostics_ << "talvex-host: ended before the framework was dismissed" << std::endl;
      return kExitTimedOut;
    }
    return finish();
  }

  // The framework is gone: the exit code follows its report, which may come just after.
  int finish() {
    if (report_ == Report::none)
      runUntil([&] { return observe(), report_ != Report::none; }, std::min(options_.timeout, kReportGrace));
    if (report_ == Report::success) return kExitSuccess;
    if (report_ == Report::none) diagnostics_ << "talvex-host: dismissed without a report" << std::endl;
    return kExitFailure;
  }

  std::string prompt() const { return "> "; }

  // " after the failure report (talvexDidFail)" and the like; empty while none came.
  std::string reportNote() const {
    if (report_ == Report::success) return " after the success report (talvexDidSucceed)";
    if (report_ == Report::failure) return " after the failure report (talvexDidFail)";
    return "";
  }

  const HostOptions& options_;
  Transcript transcript_;
  std::ostream& records_;
  std::ostream& diagnostics_;
  std::shared_ptr<RecordingCallBack> callback_ = std::make_shared<RecordingCallBack>();
  std::shared_ptr<ui::UIWindow> window_ = std::make_shared<ui::UIWindow>();
  std::optional<ScreenWatcher> watcher_;
  std::vector<OpenURLEvent> openedURLs_;
  Report report_ = Report::none;
  std::optional<std::string> impossible_;
  std::vector<HostEvent> done_;
};

}  // namespace

int runHost(const HostOptions& options, std::ostream& transcript, std::ostream& diagnostics,
            const FrameworkEntry& entry) {
  if (options.location) platform::device::LocationService::set(*options.location);
  if (options.camera) platform::device::AVCaptureDevice::setAuthorizationStatus(*options.camera);
  return Session(options, transcript, diagnostics).run(entry);
}

}  // namespace talvex::host
