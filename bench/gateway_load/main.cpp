// gateway_load: checks the local gateway's memory and service bounds from outside, under requests
// that would take a server without them to gigabytes or stall it. Each check starts a talvex-gateway
// process of its own on a loopback address of its own, drives it with raw HTTP/1.1 clients (each
// body written as it is sent, so this program stays small), reads the gateway's peak and resident
// memory from /proc/<pid>/status and stops it. The checks run in three lanes side by side (the large
// bodies, the crowds of connections, the slow clients), one check at a time in each (with --strict,
// one check at a time in all); one line per check as it ends, then
//
//   gateway_load: <n> passed, <n> failed
//
// and the exit code 1 when a check failed.
//
//   gateway_load [--strict] [--gateway PATH] [--check NAME]... [--only NAME[,NAME]...]
//
// By default (as CI runs it) a check fails only on what a machine's speed cannot change: statuses,
// memory peaks and what stays resident after, nothing lost, every request answered (each waited for
// up to two minutes, and each check given four times its budget). Its times (latencies, how soon a
// refusal or a close came, how soon the gateway started and ended, the check's own time against its
// budget, requests the gateway ended after waiting its time for this program) are printed beside
// their bounds, and the line says how many were over; --strict holds them to their bounds too, for a
// quiet machine. Where an outcome rests on the gateway having acted on what came before (a record
// line written, a closed client let go, bytes held), a check waits for the gateway to say so: on
// SIGUSR1 it prints its counts.
//
// A gateway whose resident memory passes a check's ceiling (twice the check's bound, at least 2 GB,
// at most half the memory the machine has free) is killed at once and the check fails: a gateway
// without its bounds would otherwise take what the rest of the machine needs. This program raises
// its own limit of open files to the hard limit (a crowd check holds some 18,000 connections); each
// gateway starts with the soft limit this program was given, and raises its own.
#include "gateway_load/checks.h"
#include "gateway_load/common.h"
#include "gateway_load/process.h"
#include "gateway_load/report.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gateway_load {

namespace {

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
  // It records its requests, and its standard error goes to a file beside the record.
  kRecordAndErrors = 8,
};

struct Check {
  const char* name;
  // The check's bound on the gateway's memory (its peak, or its resident memory afterwards), from
  // which the ceiling is set.
  std::uint64_t memoryBound;
  // How long it may take (held with --strict; by default it has four times as long, then what it
  // still waits for counts as lost).
  Clock::duration budget;
  Verdict (*run)(Gateway&, Clock::time_point);
  Lane lane;
  unsigned needs = kNothing;
  // How soon the gateway ends after SIGTERM (a time: held only with --strict).
  Clock::duration stopBound = kStopTime;
  // Its limit of open files, when it is given one.
  rlim_t openFileLimit = 0;
  // The scenario it serves: a file among the shipped scenarios (gateway/scenarios), or a JSON text
  // written for it.
  const char* shippedScenario = nullptr;
  const char* scenarioText = nullptr;
};

constexpr Check kChecks[] = {
    {"encoded-forms", 400 * kMB, 40s, encodedForms, Lane::bodies},
    {"parallel-bodies", 1200 * kMB, 45s, parallelBodies, Lane::bodies},
    {"sequential-bodies", 300 * kMB, 150s, sequentialBodies, Lane::bodies},
    {"session-answers", 300 * kMB, 120s, sessionAnswers, Lane::bodies},
    {"slow-heads", 300 * kMB, 60s, slowHeads, Lane::slow},
    {"library-refusals", 400 * kMB, 90s, libraryRefusalsOneAtATime, Lane::bodies},
    {"library-refusals-at-once", 600 * kMB, 40s, libraryRefusalsAtOnce, Lane::bodies},
    {"form-text-field", 600 * kMB, 60s, formTextField, Lane::bodies},
    {"keep-alive-clients", 300 * kMB, 90s, keepAliveClients, Lane::slow},
    {"session-shapes", 150 * kMB, 60s, sessionShapes, Lane::bodies},
    {"declared-lengths", 300 * kMB, 60s, declaredLengths, Lane::slow},
    {"long-header-line", 300 * kMB, 25s, longHeaderLine, Lane::bodies},
    {"refused-token-bodies", 400 * kMB, 120s, refusedTokenBodies, Lane::bodies},
    {"record-escapes", 600 * kMB, 60s, recordEscapes, Lane::bodies, kRecord},
    {"slow-heads-320", 300 * kMB, 60s, slowHeadsCrowd, Lane::crowds},
    {"silent-tls-320", 300 * kMB, 60s, silentTlsCrowd, Lane::crowds, kTls},
    {"unsent-bodies-320", 300 * kMB, 60s, unsentBodiesCrowd, Lane::crowds},
    {"idle-connections", 300 * kMB, 90s, idleConnections, Lane::crowds},
    {"keep-alive-heads", 600 * kMB, 90s, keepAliveHeads, Lane::crowds},
    {"pipelined-heads", 400 * kMB, 90s, pipelinedHeads, Lane::crowds},
    {"envelopes-at-once", 450 * kMB, 60s, envelopesAtOnce, Lane::bodies},
    {"envelopes-at-once-plain", 450 * kMB, 60s, plainBodiesAtOnce, Lane::bodies},
    {"envelopes-at-once-record", 450 * kMB, 60s, plainBodiesAtOnce, Lane::bodies, kRecord},
    {"refused-envelopes", 150 * kMB, 120s, refusedEnvelopes, Lane::bodies},
    {"fair-line", 600 * kMB, 60s, fairLine, Lane::bodies},
    {"slow-holders", 600 * kMB, 90s, slowHolders, Lane::slow},
    {"framing", 300 * kMB, 60s, framing, Lane::slow},
    {"record-after-failed-write", 300 * kMB, 30s, recordAfterFailedWrite, Lane::slow, kLimitedRecord},
    {"body-at-limit", 1200 * kMB, 240s, bodyAtLimit, Lane::bodies},
    {.name = "eviction-under-way",
     .memoryBound = 300 * kMB,
     .budget = 120s,
     .run = evictionUnderWay,
     .lane = Lane::crowds,
     .openFileLimit = 1024,
     .scenarioText = R"({"routes": {
        "/onboarding/Image/GetNationalIdPhotoImage":
          {"raw": "0123456789abcdef", "repeat": 720896, "contentType": "image/jpeg"},
        "/Configuration/GetStepsConfiguration": {"delayMs": 6000, "body": []}}})"},
    {"compressed-posters", 400 * kMB, 90s, compressedPosters, Lane::slow, kTls},
    {"record-heads", 700 * kMB, 120s, recordHeads, Lane::crowds, kRecordAndErrors},
    {.name = "unread-replies",
     .memoryBound = 700 * kMB,
     .budget = 90s,
     .run = unreadReplies,
     .lane = Lane::crowds,
     .shippedScenario = "documents_face/photo_huge.json"},
    {"paused-brotli", 700 * kMB, 90s, pausedBrotli, Lane::bodies},
    {"refused-form", 260 * kMB, 180s, refusedForm, Lane::bodies, kRecord},
    {"http-edges", 300 * kMB, 60s, httpEdges, Lane::slow},
    {"multibyte-endings", 300 * kMB, 90s, multibyteEndings, Lane::slow},
    {.name = "unread-replies-recorded",
     .memoryBound = 700 * kMB,
     .budget = 90s,
     .run = unreadRepliesRecorded,
     .lane = Lane::crowds,
     .needs = kRecord,
     .shippedScenario = "documents_face/photo_huge.json"},
    {"recorded-in-turn", 600 * kMB, 120s, recordedInTurn, Lane::slow, kRecord},
    {"cut-brotli-8000", 550 * kMB, 90s, cutBrotliCrowd, Lane::crowds},
    {"uploads-at-once", 420 * kMB, 60s, uploadsAtOnce, Lane::bodies},
    {.name = "closed-while-delayed",
     .memoryBound = 300 * kMB,
     .budget = 60s,
     .run = closedWhileDelayed,
     .lane = Lane::crowds,
     .openFileLimit = 700,
     .shippedScenario = "documents_face/photo_stall.json"},
    {"stop-with-line-queued", 600 * kMB, 90s, stopWithLineQueued, Lane::slow, kRecordAndErrors},
    {"recorded-bodies", 300 * kMB, 30s, recordedBodies, Lane::slow, kRecord},
};

constexpr std::uint64_t kMinimumCeiling = 2000 * kMB;

int usage() {
  std::string names;
  for (const Check& check : kChecks) names += (names.empty() ? "" : ", ") + std::string(check.name);
  std::fprintf(stderr,
               "usage: gateway_load [--strict] [--gateway PATH] [--check NAME]... [--only NAME[,NAME]...]\n"
               "Checks a talvex-gateway program's memory and service bounds from outside (default program:\n"
               "%s). --strict holds the checks' times to their bounds too (for a quiet machine), running the\n"
               "checks one at a time. --check and --only run the named checks only: %s.\n",
               TALVEX_GATEWAY_PROGRAM, names.c_str());
  return 2;
}

// Starts the check's gateway, runs the check and stops the gateway: the check's line.
std::string runCheck(const Check& check, const std::string& program, bool& passed) {
  const auto begin = Clock::now();
  const std::uint64_t available = availableMemory();
  std::uint64_t ceiling = std::max(2 * check.memoryBound, kMinimumCeiling);
  if (available > 0) ceiling = std::min(ceiling, available / 2);
  std::string error;
  GatewaySetup setup;
  std::optional<RecordFolder> folder;
  if ((check.needs & (kRecord | kLimitedRecord | kRecordAndErrors)) != 0) {
    folder.emplace();
    setup.recordFile = folder->file();
    if (!setup.recordFile) error = "no folder for the record file";
  }
  if ((check.needs & kLimitedRecord) != 0) setup.fileSizeLimit = kMiB;
  if ((check.needs & (kLimitedRecord | kRecordAndErrors)) != 0 && folder) {
    setup.errorFile = folder->file("standard-error.txt");
  }
  if (check.openFileLimit != 0) setup.openFileLimit = check.openFileLimit;
  if (check.shippedScenario != nullptr) {
    setup.scenarioFile = std::string(TALVEX_GATEWAY_SCENARIOS) + "/" + check.shippedScenario;
  } else if (check.scenarioText != nullptr) {
    if (!folder) folder.emplace();
    setup.scenarioFile = folder->file("scenario.json");
    std::ofstream out;
    if (setup.scenarioFile) out.open(*setup.scenarioFile, std::ios::binary);
    out << check.scenarioText;
    out.close();
    if (!out) error = "the scenario file could not be written";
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
    verdict = check.run(*gateway, begin + checkTime(check.budget));
    if (gateway->killedAtCeiling()) {
      verdict.fail();
      verdict << "; killed when its resident memory passed " + mb(gateway->ceiling());
    }
    // A check that stopped the gateway itself said how it ended and how soon.
    const bool stoppedByCheck = gateway->stopped();
    const std::string ended = gateway->stop();
    if (!stoppedByCheck && !ended.empty() && !gateway->killedAtCeiling()) {
      verdict.fail();
      verdict << "; the gateway " + ended;
    } else if (!stoppedByCheck && !gateway->killedAtCeiling()) {
      verdict << "; ended " + verdict.time(gateway->stopTook(), check.stopBound) + " after SIGTERM";
    }
    verdict << "; started in " + verdict.time(gateway->startTook(), kStartTime);
  }
  // The check's own time, held to its budget.
  const std::string took = verdict.time(Clock::now() - begin, check.budget);
  passed = verdict.passed;
  std::string line =
      printed("%s: %s: ", check.name, verdict.passed ? "passed" : "FAILED") + verdict.figures + "; " + took;
  if (verdict.timesOver > 0) {
    line += printed(" [%d time%s over %s bound%s%s]", verdict.timesOver, verdict.timesOver == 1 ? "" : "s",
                    verdict.timesOver == 1 ? "its" : "their", verdict.timesOver == 1 ? "" : "s",
                    strictTimes ? "" : ", held only with --strict");
  }
  return line;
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

}  // namespace gateway_load

int main(int argc, char** argv) {
  using namespace gateway_load;
  std::string program = TALVEX_GATEWAY_PROGRAM;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--strict") {
      strictTimes = true;
    } else if (flag == "--gateway" && i + 1 < argc) {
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
  const auto runLane = [&](Lane lane) {
    for (const Check& check : kChecks) {
      if (check.lane != lane || (!only.empty() && std::ranges::find(only, check.name) == only.end())) continue;
      bool ok = false;
      const std::string line = runCheck(check, program, ok);
      std::lock_guard lock(printing);
      (ok ? passed : failed) += 1;
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
  };
  constexpr Lane kLanes[] = {Lane::bodies, Lane::crowds, Lane::slow};
  if (strictTimes) {
    // Times held to their bounds are measured one check at a time: the clients and the gateway of a
    // check beside it would take the cores they need.
    for (const Lane lane : kLanes) runLane(lane);
  } else {
    std::vector<std::jthread> lanes;
    for (const Lane lane : kLanes) lanes.emplace_back([&, lane] { runLane(lane); });
  }
  // This program's own memory stays small: bodies are written as they are sent.
  if (const auto own = memoryOf(getpid())) std::printf("gateway_load's own peak: %s\n", mb(own->peak).c_str());
  std::printf("gateway_load: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
