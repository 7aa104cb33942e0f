/*
 * Turns the host's command-line arguments into HostOptions, or into the first message that says
 * why they are wrong. parseHostFlags walks the arguments once. Four bare switches set booleans,
 * and every other known flag finds a setter in the static valueFlags() table, which takes the next
 * argument, checks it with small parsers (integers, modes, step lists, seconds, the secret file)
 * and stores it. Checks that span several flags run around that loop: the script/interactive
 * exclusion and the single tenant secret. The environment supplies the secret only when no flag
 * did.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "examples/host/host_files.h"
#include "examples/host/host_options.h"

namespace talvex::host {

namespace {

using Flags = std::expected<HostOptions, std::string>;

// Accepts only a whole decimal int64 that fills the entire text: "42" and "-7" pass, while "",
// "4x", " 4" and "+4" fail, because from_chars takes no leading space or plus sign and the end
// pointer must reach the text's end. Overflow reports an error and also gives nullopt.
std::optional<std::int64_t> integer(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Maps the exact, case-sensitive names that --mode lists to TalvexMode. The map is built once on
// the first call, and its string_view keys point at literals, so they stay valid.
std::optional<TalvexMode> modeNamed(std::string_view name) {
  static const std::map<std::string_view, TalvexMode> modes = {
      {"onboarding", TalvexMode::onboarding},         {"update", TalvexMode::update},
      {"authentication", TalvexMode::authentication}, {"forget", TalvexMode::forget},
      {"signContract", TalvexMode::signContarct},
  };
  auto it = modes.find(name);
  if (it == modes.end()) return std::nullopt;
  return it->second;
}

// "8,1" -> {password, nationalID}; every item must be a known raw value.
std::optional<std::vector<TalvexUpdateTypes>> updateSteps(std::string_view text) {
  // Splits on commas one item at a time. An empty item ("8,,1", a trailing comma, or empty text)
  // fails integer(), and so does any raw value that fromRawValue rejects, so the whole list
  // becomes nullopt rather than a partial one.
  std::vector<TalvexUpdateTypes> steps;
  while (true) {
    auto comma = text.find(',');
    auto raw = integer(text.substr(0, comma));
    if (!raw) return std::nullopt;
    auto step = fromRawValue<TalvexUpdateTypes>(*raw);
    if (!step) return std::nullopt;
    steps.push_back(*step);
    // The last item has no comma after it, so reaching npos ends the list; otherwise the consumed
    // item and its comma are dropped.
    if (comma == std::string_view::npos) return steps;
    text.remove_prefix(comma + 1);
  }
}

// Seconds, possibly with a fraction; above zero.
std::optional<std::chrono::milliseconds> seconds(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The text must parse completely as a finite double above zero and at most one year of seconds
  // (86400 × 365), which keeps the millisecond product well inside int64.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0 ||
      value > 86400.0 * 365)
    return std::nullopt;
  // Rounds up to whole milliseconds, so any accepted value gives at least 1 ms: "1.5" gives 1500
  // ms and "0.0001" gives ceil(0.1) = 1 ms rather than zero.
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(value * 1000)));
}

// The tenant secret kept in a file: its text without the line end that follows it.
std::expected<std::string, std::string> secretFromFile(const std::string& path) {
  constexpr std::size_t kMaxSecretBytes = 4096;
  auto secret = readHostFile(path, kMaxSecretBytes, "the tenant secret file \"" + path + "\"");
  if (!secret) return secret;
  // Drops at most one trailing line end, "\n" or "\r\n": "abc\r\n" becomes "abc", "abc\n\n" keeps
  // one "\n", and a lone trailing "\r" is removed too.
  if (secret->ends_with('\n')) secret->pop_back();
  if (secret->ends_with('\r')) secret->pop_back();
  // A file that holds only a line end is reported as empty, not stored as a blank secret.
  if (secret->empty()) return std::unexpected("the tenant secret file \"" + path + "\" is empty");
  return secret;
}

// The flags that take a value: each stores it, or answers a message when it is wrong.
using Setter = std::function<std::optional<std::string>(HostOptions&, const std::string&)>;

// Built once into a function-local static, so later calls reuse the same table, including the two
// lookups that parseHostFlags makes per argument.
const std::map<std::string_view, Setter>& valueFlags() {
  using R = TalvexInitModel::Arguments;
  // Makes a setter that writes the value through a pointer to an optional<string> member of the
  // record's Arguments. These flags take any text, even an empty one, and never fail.
  auto text = [](std::optional<std::string> R::* member) {
    return Setter([member](HostOptions& o, const std::string& v) -> std::optional<std::string> {
      o.record.*member = v;
      return std::nullopt;
    });
  };
  static const std::map<std::string_view, Setter> flags = {
      {"--mode",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto mode = modeNamed(v);
         if (!mode) return "unknown mode \"" + v + "\" (onboarding, update, authentication, forget, signContract)";
         o.record.talvexMode = *mode;
         return std::nullopt;
       }},
      {"--environment",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         if (v == "staging")
           o.record.talvexEnviroment = TalvexEnviroment::staging;
         else if (v == "production")
           o.record.talvexEnviroment = TalvexEnviroment::production;
         else
           return "unknown environment \"" + v + "\" (staging, production; leave it out for the local gateway)";
         return std::nullopt;
       }},
      {"--language",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         if (v != "en" && v != "ar") return "unknown language \"" + v + "\" (en, ar)";
         o.record.localizationCode = v == "ar" ? LocalizationEnum::ar : LocalizationEnum::en;
         return std::nullopt;
       }},
      {"--tenant-id",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         o.record.tenantId = v;
         return std::nullopt;
       }},
      {"--tenant-secret",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         o.record.tenantSecret = v;
         return std::nullopt;
       }},
      {"--tenant-secret-file",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         // A read failure or an empty secret file returns its message as the flag's error and
         // leaves the record's secret unchanged.
         auto secret = secretFromFile(v);
         if (!secret) return secret.error();
         o.record.tenantSecret = std::move(*secret);
         return std::nullopt;
       }},
      {"--applicant-id", text(&R::applicantId)},
      {"--level-of-trust", text(&R::levelOffTrustId)},
      {"--correlation-id", text(&R::correlationId)},
      {"--request-id", text(&R::requestId)},
      {"--contract-param", text(&R::signContarctParam)},
      {"--update-steps",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto steps = updateSteps(v);
         if (!steps) return "the update steps \"" + v + "\" are no comma-separated list of 1 to 8";
         o.record.updateSteps = std::move(*steps);
         return std::nullopt;
       }},
      {"--contract-template-id",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto id = integer(v);
         if (!id) return "the contract template id \"" + v + "\" is no integer";
         // Any int64 is stored, negative ones included: "-3" passes integer() and becomes -3.
         o.record.contractTemplateId = *id;
         return std::nullopt;
       }},
      {"--exit-step",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto raw = integer(v);
         // The step id must be a whole integer that fromRawValue accepts for StepType. A
         // non-integer skips the lookup and gets the same message.
         auto step = raw ? fromRawValue<StepType>(*raw) : std::nullopt;
         if (!step) return "the exit step \"" + v + "\" is no step id";
         o.record.exitStep = *step;
         return std::nullopt;
       }},
      {"--forced-document-type",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto type = fromRawValue<TalvexForcedDocumentType>(std::string_view(v));
         if (!type) return "unknown document type \"" + v + "\" (passport, nationalId, deafult)";
         o.record.forcedDocumentType = *type;
         return std::nullopt;
       }},
      {"--location",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto setting = platform::device::LocationSetting::parse(v);
         if (!setting)
           return "the location \"" + v +
                  "\" is neither latitude,longitude nor denied, undetermined, fail, empty or silent";
         o.location = *setting;
         return std::nullopt;
       }},
      {"--capture-dir",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         if (!std::filesystem::is_directory(v)) return "the capture folder \"" + v + "\" is no folder";
         o.captureDir = v;
         return std::nullopt;
       }},
      {"--camera",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto status = platform::device::AVCaptureDevice::parseSetting(v);
         if (!status) return "the camera permission \"" + v + "\" is none of granted, denied, undetermined";
         o.camera = *status;
         return std::nullopt;
       }},
      {"--script",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         o.script = v;
         return std::nullopt;
       }},
      {"--transcript",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         if (v != "json" && v != "text") return "unknown transcript \"" + v + "\" (json, text)";
         o.transcript = v == "json" ? TranscriptFormat::json : TranscriptFormat::text;
         return std::nullopt;
       }},
      {"--timeout",
       [](HostOptions& o, const std::string& v) -> std::optional<std::string> {
         auto timeout = seconds(v);
         if (!timeout) return "the time-out \"" + v + "\" is no positive number of seconds";
         o.timeout = *timeout;
         return std::nullopt;
       }},
  };
  return flags;
}

}  // namespace

// Processes the arguments left to right and stops at the first error, so later flags are never
// checked. --help only sets a field and does not stop parsing, so "--help --bogus" still fails.
std::expected<HostOptions, std::string> parseHostFlags(const std::vector<std::string>& args) {
  HostOptions options;
  int secretFlags = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--skip-tutorial") {
      options.record.skipTutorial = true;
    } else if (flag == "--egyptian-national-id") {
      options.record.isEgyptionNationalId = true;
    } else if (flag == "--interactive") {
      options.interactive = true;
    } else if (auto setter = valueFlags().find(flag); setter != valueFlags().end()) {
      // A value flag given as the last argument has nothing to take, for example "--mode" alone.
      if (i + 1 >= args.size()) return std::unexpected(flag + " needs a value");
      // The counter rises before the setter runs, so a second secret flag is refused even when
      // both values are valid. The short-circuit keeps other flags from counting.
      if ((flag == "--tenant-secret" || flag == "--tenant-secret-file") && ++secretFlags > 1)
        return std::unexpected("give the tenant secret once: --tenant-secret or --tenant-secret-file");
      // ++i takes the next argument as the value even when it looks like a flag ("--mode --help"
      // hands "--help" to the mode setter). Repeating a flag overwrites the earlier value.
      if (auto wrong = setter->second(options, args[++i])) return std::unexpected(*wrong);
    } else {
      return std::unexpected("unknown flag \"" + flag + "\"");
    }
  }
  // Checked after the loop, so the two flags may come in either order.
  if (options.script && options.interactive) return std::unexpected("--script and --interactive exclude each other");
  // The environment variable fills the secret only when neither secret flag appeared and the
  // variable holds non-empty text. Otherwise the record keeps the value HostOptions starts with.
  if (secretFlags == 0) {
    if (const char* secret = std::getenv(kTenantSecretVariable); secret != nullptr && *secret != '\0')
      options.record.tenantSecret = secret;
  }
  return options;
}

// Plain text for the caller to print. parseHostFlags does not read it, so a flag added to
// valueFlags() or to the loop must be listed here separately.
std::string hostUsage() {
  return "usage: talvex-host [flags]\n"
         "  --mode onboarding|update|authentication|forget|signContract   (default onboarding)\n"
         "  --environment staging|production      (default: the local gateway)\n"
         "  --language en|ar                      (default en)\n"
         "  --tenant-id ID                        (default demo-tenant)\n"
         "  --tenant-secret S | --tenant-secret-file FILE\n"
         "                                        (default $TALVEX_TENANT_SECRET, else demo-secret;\n"
         "                                        a value on the command line is visible to other users)\n"
         "  --applicant-id ID --level-of-trust ID --correlation-id ID --request-id ID\n"
         "  --skip-tutorial --egyptian-national-id\n"
         "  --update-steps 8,1 --contract-template-id N --contract-param TEXT\n"
         "  --exit-step STEP_ID --forced-document-type passport|nationalId|deafult\n"
         "  --capture-dir DIR                     pictures the capture screens take (front, back, passport,\n"
         "                                        face, smile .jpg/.png, liveness.json)\n"
         "  --camera granted|denied|undetermined  the app's camera permission\n"
         "  --location LAT,LON|denied|undetermined|fail|empty|silent\n"
         "                                        what the device's location answers\n"
         "                                        (default $TALVEX_LOCATION, else 30.0444,31.2357)\n"
         "  --script FILE                         JSON array of {\"wait\"}, {\"tap\"}, {\"type\"}, {\"popup\"},\n"
         "                                        {\"documentPicker\"}\n"
         "  --transcript json|text                (default text)\n"
         "  --timeout SECONDS                     per scripted action and for the end (default 60)\n"
         "  --interactive                         a person drives it from the terminal\n"
         "Exit codes: 0 success report, 1 failure report (also when the framework stays open after it),\n"
         "2 record refused, 3 a step not done in time, or neither an end nor a report in time,\n"
         "64 wrong flags or script.\n";
}

}  // namespace talvex::host
