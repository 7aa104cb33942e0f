#include "gateway/gateway.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include <Poco/Exception.h>
#include <Poco/URI.h>
#include <nlohmann/json.hpp>

#include "gateway/internal/default_routes.h"
#include "gateway/internal/envelope.h"
#include "gateway/internal/held_bytes.h"
#include "gateway/internal/http_server.h"
#include "gateway/internal/multipart_form.h"
#include "gateway/internal/record_file.h"
#include "gateway/internal/request_cost.h"
#include "gateway/internal/request_json.h"
#include "gateway/internal/sessions.h"
#include "gateway/routes/route_module.h"
#include "platform/foundation/base64.h"

namespace talvex::gateway {

namespace {

using nlohmann::json;
namespace in = internal;

// The fields of a form as the gateway records them, a JSON object's text: a file part as its name,
// type and size; a text part as it is while the text parts kept hold at most kMaximumKeptBodyLength
// together, past that as its length and SHA-256 ({"length": n, "sha256": "…"}). Its text is among
// what the request holds (fieldsTextBound()).
std::string fieldsAsJson(const std::vector<in::FormPart>& parts) {
  std::size_t keptText = 0;
  json fields = json::object();
  for (const auto& part : parts) {
    if (!part.filename.empty()) {
      fields[part.name] = {
          {"filename", part.filename}, {"contentType", part.contentType}, {"size", part.content.size()}};
    } else if (part.content.size() <= kMaximumKeptBodyLength - keptText) {
      keptText += part.content.size();
      fields[part.name] = part.content;
    } else {
      fields[part.name] = {{"length", part.content.size()}, {"sha256", digestOf(part.content)}};
    }
  }
  return fields.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The reply that answers a request: one a route module made, or a scenario's, which is used where
// it lies (the scenario kept alive meanwhile), never copied.
struct Decision {
  Decision() = default;
  explicit Decision(ScriptedReply made) : made(std::move(made)) {}
  Decision(std::shared_ptr<const Scenario> scenario, const ScriptedReply& scripted)
      : scenario(std::move(scenario)), scripted(&scripted) {}

  ScriptedReply made;
  std::shared_ptr<const Scenario> scenario;
  const ScriptedReply* scripted = nullptr;

  const ScriptedReply& reply() const { return scripted != nullptr ? *scripted : made; }
};

in::ServedReply fromScripted(const Decision& decision, bool secure, const in::Envelope& envelope) {
  const ScriptedReply& reply = decision.reply();
  in::ServedReply served;
  served.status = reply.status;
  served.delay = reply.delay;
  served.drop = reply.drop;
  // A scenario's text is sent from where it lies, shared by every request it answers; a module's,
  // or one sealed for the encrypted port, is the reply's own.
  auto content = [&](const std::string& body, std::string type) {
    if (decision.scripted != nullptr) {
      served.body = std::shared_ptr<const std::string>(decision.scenario, &body);
      served.sharedBody = true;
    } else {
      served.setBody(body);
    }
    served.headers.emplace_back("Content-Type", std::move(type));
  };
  auto sealed = [&](const std::string& plain, std::string type) {
    auto data = envelope.seal(plain);
    served.setBody(json{{"Data", data ? json(*data) : json(nullptr)}}.dump());
    served.headers.emplace_back("Content-Type", std::move(type));
  };
  if (reply.rawBody) {
    content(*reply.rawBody, reply.contentType.value_or("text/plain"));
  } else if (reply.fileBody) {
    if (secure) {
      sealed(platform::foundation::base64Encoded(*reply.fileBody), "application/json");
    } else {
      content(*reply.fileBody, reply.contentType.value_or("application/pdf"));
    }
  } else if (reply.jsonBody) {
    if (secure) {
      sealed(*reply.jsonBody, reply.contentType.value_or("application/json"));
    } else {
      content(*reply.jsonBody, reply.contentType.value_or("application/json"));
    }
  }
  return served;
}

// What the gateway keeps of a request: all of it, but a body past kMaximumKeptBodyLength as its
// length and digest only.
RecordedRequest keptFormOf(RecordedRequest& rec) {
  // Everything but the body is copied; the body is lent back and forth, not copied whole.
  std::string body = std::move(rec.body);
  RecordedRequest kept = rec;
  rec.body = std::move(body);
  kept.bodyLength = rec.body.size();
  if (rec.body.size() > kMaximumKeptBodyLength) {
    kept.bodyDigest = digestOf(rec.body);
  } else {
    kept.body = rec.body;
  }
  return kept;
}

// The most that TALVEX_GATEWAY_SHAKE says to delay handlers, loop resumes and reply writes by, in
// milliseconds (tests set it to break orders that one machine happens to give); 0 when unset.
std::chrono::microseconds shakingFromEnvironment() {
  const char* value = std::getenv("TALVEX_GATEWAY_SHAKE");
  if (value == nullptr || *value == '\0') return {};
  const std::string_view text(value);
  unsigned milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc() || end != text.data() + text.size() || milliseconds > 10000) {
    std::fprintf(stderr,
                 "talvex-gateway: TALVEX_GATEWAY_SHAKE must be a number of milliseconds up to 10000; not shaking\n");
    return {};
  }
  static std::once_flag said;
  if (milliseconds > 0) {
    std::call_once(said, [&] {
      std::fprintf(stderr, "talvex-gateway: handlers, loop resumes and reply writes delayed at random by up to %u ms\n",
                   milliseconds);
    });
  }
  return std::chrono::milliseconds(milliseconds);
}

std::string decodedPath(std::string_view path) {
  std::string decoded;
  try {
    Poco::URI::decode(std::string(path), decoded, /*plusAsSpace=*/false);
  } catch (const Poco::Exception&) {
    decoded = path;
  }
  return decoded;
}

}  // namespace

struct Gateway::State {
  using TokenSet = std::set<std::string, std::less<>>;

  GatewayOptions options;
  std::optional<in::Envelope> envelope;

  std::mutex lifecycle;  // serialises start() and stop()
  std::unique_ptr<in::HttpServer> server;
  std::atomic<int> plainPort{0};
  std::atomic<int> securePort{0};
  std::atomic<int> tlsPort{0};
  std::atomic<bool> running{false};
  // The request bytes the servers hold at once.
  std::shared_ptr<in::HeldBytes> held;

  // What decides whether a request is served, read by the server's loop without `mutex` (which
  // handlers hold while route modules and the PDF writer run): the scenario, replaced whole, and the
  // tokens that the gateway accepts, published anew whenever one is kept or dropped. Each is an
  // immutable value behind a pointer that a mutex of its own guards only while it is copied or
  // replaced.
  template <class T>
  class Published {
   public:
    explicit Published(std::shared_ptr<const T> value) : value_(std::move(value)) {}
    std::shared_ptr<const T> load() const {
      std::lock_guard lock(mutex_);
      return value_;
    }
    void store(std::shared_ptr<const T> value) {
      std::lock_guard lock(mutex_);
      value_.swap(value);
    }

   private:
    mutable std::mutex mutex_;
    std::shared_ptr<const T> value_;
  };
  Published<Scenario> scenario{std::make_shared<const Scenario>()};
  Published<TokenSet> acceptedTokens{std::make_shared<const TokenSet>()};

  // Wakes the threads that wait for the counts to change (Gateway::waitFor()).
  struct Changes {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t generation = 0;  // guarded by mutex

    void notify() {
      {
        std::lock_guard lock(mutex);
        ++generation;
      }
      changed.notify_all();
    }
  };
  mutable Changes changes;
  // Record lines queued and not yet written.
  std::atomic<std::size_t> linesQueued{0};

  // The requests kept for requests(), each under a number of its own so that its status can be set
  // once its client's is known. Taken on the server's loop, so never held while a handler works.
  struct Kept {
    std::uint64_t number;
    RecordedRequest request;
  };
  mutable std::mutex keptMutex;  // guards recorded, keptBytes and requestCount
  // The last requests, within kMaximumKeptRequests and kMaximumKeptBytes (keptBytes of them), in
  // the order of their numbers.
  std::deque<Kept> recorded;
  std::size_t keptBytes = 0;
  std::size_t requestCount = 0;
  // Requests whose client's status is known.
  std::atomic<std::size_t> answeredCount{0};

  mutable std::mutex mutex;  // guards everything below
  std::map<const RouteScript*, std::size_t> calls;
  in::DefaultCounters counters;
  const RouteTable modules = makeModuleRoutes();
  // Each module's state per session: under each token the gateway handed out, and under "" for
  // every other call (without a token, or with one the gateway never handed out).
  in::SessionStore sessions;
  // The tokens handed out by token replies, a pool for each route that handed them out; a dropped
  // one takes its session with it.
  in::IssuedTokens tokens;
  // Set while the servers run, when the options ask for a record file.
  std::unique_ptr<in::RecordFile> recordFile;

  // Where a request goes: which base it is below, and its route there.
  struct Place {
    bool secure = false;
    bool matched = false;
    bool photoBase = false;
    std::string path;
    std::string route;
    std::string query;
  };
  static Place placeOf(const in::ServedRequest& req);

  // On the server's loop: what handling the request takes besides its body. Takes no lock.
  std::size_t extraBytes(const in::ServedRequest& req) const;
  // On a worker thread.
  in::ServedReply handle(in::ServedRequest& req);
  // Takes the body into `rec` in plain form (opened on the secure ports); false when a form does
  // not read.
  bool readBody(const in::ServedRequest& req, std::string body, bool secure, RecordedRequest& rec) const;
  // Keeps `kept` (its body as its length and digest past kMaximumKeptBodyLength) among the recorded
  // requests and drops the oldest past the bounds: its number.
  std::uint64_t keep(RecordedRequest kept);
  // Once the client's status is known (on the server's loop, or where an unsent reply goes): the
  // kept request says it, the request is recorded with it, and what it holds goes back once its
  // line is written.
  void answered(RecordedRequest rec, std::uint64_t number, in::HeldBytes::Hold hold, int status);
  static bool tokenAccepted(in::TokenRule rule, std::string_view authorization, const TokenSet& accepted);
  // What serves a request: a scenario's script, a default reply, a route module (any may be null).
  struct Target {
    const RouteScript* script;
    const in::DefaultRoute* known;
    const ModuleRoute* module;
  };
  // What serves the request under `current`, or the reply of a request no route serves (404) or
  // whose token is refused (401). Takes no lock: any thread.
  std::expected<Target, ScriptedReply> resolve(const Scenario& current, const std::string& method,
                                               std::string_view authorization, const Place& place) const;
  // `parsed`: the body as JSON, read once for the route handlers. Runs under `mutex`.
  Decision decide(const in::ServedRequest& req, const Place& place, const RecordedRequest& rec, const json* parsed);
  // Keeps the token of a successful reply to `route` among the tokens of that route's kind. Runs
  // under `mutex`.
  void harvestToken(std::string_view route, const ScriptedReply& reply);
  // How a request's body is read when it is served; none when its route or token refuses it.
  in::BodyReading readingOf(const in::ServedRequest& req, const Place& place) const;
};

Gateway::State::Place Gateway::State::placeOf(const in::ServedRequest& req) {
  Place place;
  std::string_view target = req.target;
  if (auto q = target.find('?'); q != std::string_view::npos) {
    place.query = target.substr(q + 1);
    target = target.substr(0, q);
  }
  place.path = decodedPath(target);
  std::string_view path = place.path;
  auto below = [&](std::string_view base) {
    return path.starts_with(base) && path.size() > base.size() && path[base.size()] == '/';
  };
  // The TLS port is the production gateway: envelopes below the secure base, the photo below its own.
  place.secure = req.port == in::PortKind::secure || (req.port == in::PortKind::tls && below(in::kSecureBasePath));
  if (place.secure) {
    place.matched = below(in::kSecureBasePath);
    if (place.matched) place.route = path.substr(in::kSecureBasePath.size());
  } else if (req.port == in::PortKind::plain && below(in::kPlainBasePath)) {
    place.matched = true;
    place.route = path.substr(in::kPlainBasePath.size());
  } else if (below(in::kPhotoBasePath)) {
    place.matched = place.photoBase = true;
    place.route = path.substr(in::kPhotoBasePath.size());
  }
  if (!place.matched) place.route = place.path;
  return place;
}

in::BodyReading Gateway::State::readingOf(const in::ServedRequest& req, const Place& place) const {
  if (req.body.empty()) return in::BodyReading::none;
  // A request its route or token refuses is answered without reading its body, forms too.
  if (!resolve(*scenario.load(), req.method, req.header("Authorization"), place)) return in::BodyReading::none;
  if (req.isForm()) return place.secure ? in::BodyReading::secureForm : in::BodyReading::form;
  return place.secure ? in::BodyReading::envelope : in::BodyReading::json;
}

std::size_t Gateway::State::extraBytes(const in::ServedRequest& req) const {
  return in::heldBesidesBody(readingOf(req, placeOf(req)), req.body.size(), recordFile != nullptr);
}

bool Gateway::State::readBody(const in::ServedRequest& req, std::string body, bool secure, RecordedRequest& rec) const {
  if (req.isForm()) {
    auto parts = in::readMultipartForm(req.header("Content-Type"), body, in::kMaximumFormParts);
    if (!parts) return false;
    if (secure) {
      for (auto& part : *parts) {
        if (part.name != "Data") continue;
        // What was received is recorded when it does not open.
        auto plain = envelope->openInPlace(part.content);
        rec.bodyReadable = plain.has_value();
        rec.body = plain ? std::move(*plain) : std::move(part.content);
        return true;
      }
    }
    // A form on the plain port; on the secure ports a liveness video, which travels alone,
    // unencrypted, in its file part.
    rec.body = fieldsAsJson(*parts);
    return true;
  }
  if (!secure || body.empty()) {
    rec.body = std::move(body);
    return true;
  }
  // The plain bytes, or the body as received when it does not open.
  auto plain = envelope->openBody(body);
  rec.bodyReadable = plain.has_value();
  rec.body = plain ? std::move(*plain) : std::move(body);
  return true;
}

bool Gateway::State::tokenAccepted(in::TokenRule rule, std::string_view value, const TokenSet& accepted) {
  if (rule == in::TokenRule::none) return true;
  if (rule == in::TokenRule::emptyOrSessionToken && value.empty()) return true;
  constexpr std::string_view kBearer = "Bearer ";
  if (!value.starts_with(kBearer)) return false;
  return accepted.contains(value.substr(kBearer.size()));
}

void Gateway::State::harvestToken(std::string_view route, const ScriptedReply& reply) {
  if (!reply.jsonBody || reply.status < 200 || reply.status > 299) return;
  json doc = json::parse(*reply.jsonBody, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return;
  auto it = doc.find("token");
  if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) return;
  const std::string& token = it->get_ref<const std::string&>();
  if (tokens.contains(token)) return;
  if (auto dropped = tokens.add(route, token)) sessions.drop(*dropped);
  acceptedTokens.store(std::make_shared<const TokenSet>(tokens.all()));
}

std::expected<Gateway::State::Target, ScriptedReply> Gateway::State::resolve(const Scenario& current,
                                                                             const std::string& method,
                                                                             std::string_view authorization,
                                                                             const Place& place) const {
  if (!place.matched) return std::unexpected(messageReply(404, "No such route: " + place.path));
  const std::string& route = place.route;
  const RouteScript* script = current.find(route);
  const in::DefaultRoute* known = nullptr;
  bool photo = route == in::kNationalIdPhotoRoute;
  if (place.photoBase) {
    // Below "/OnBoarding/api/v1" there is only the photo.
    if (!photo) script = nullptr;
    if (photo) known = in::findDefaultRoute(method, route);
  } else if (!(place.secure && photo)) {
    // The photo lives on the plain port only.
    known = in::findDefaultRoute(method, route);
  }
  const ModuleRoute* module = nullptr;
  if (!place.photoBase && !(place.secure && photo)) module = modules.find(method, route);
  if (script == nullptr && known == nullptr && module == nullptr)
    return std::unexpected(messageReply(404, "No such route: " + place.path));

  in::TokenRule rule = in::TokenRule::sessionToken;
  if (script != nullptr && script->requireToken) {
    rule = *script->requireToken ? in::TokenRule::sessionToken : in::TokenRule::none;
  } else if (module != nullptr) {
    rule = module->token;
  } else if (const auto* anyMethod = known != nullptr ? known : in::findRouteAnyMethod(route)) {
    rule = anyMethod->token;
  } else if (const auto* moduleAnyMethod = modules.findAnyMethod(route)) {
    rule = moduleAnyMethod->token;
  }
  if (current.requireToken && !tokenAccepted(rule, authorization, *acceptedTokens.load())) {
    return std::unexpected(messageReply(401, "Missing or unknown session token"));
  }
  return Target{script, known, module};
}

// Runs under `mutex`.
Decision Gateway::State::decide(const in::ServedRequest& req, const Place& place, const RecordedRequest& rec,
                                const json* parsed) {
  // The scenario stays while its scripts are used: the reply keeps it.
  std::shared_ptr<const Scenario> current = scenario.load();
  auto target = resolve(*current, req.method, req.header("Authorization"), place);
  if (!target) return Decision(std::move(target.error()));
  const auto [script, known, module] = *target;
  const std::string& route = rec.route;
  if (!rec.bodyReadable) return Decision(messageReply(400, "The request body could not be read"));

  if (script != nullptr) {
    std::size_t& n = calls[script];
    const ScriptedReply& reply = script->replies[std::min(n, script->replies.size() - 1)];
    ++n;
    return Decision(std::move(current), reply);
  }
  if (module != nullptr) {
    std::string_view token = req.header("Authorization");
    if (token.starts_with("Bearer ")) token.remove_prefix(7);
    // State is kept only under tokens the gateway handed out: a value it never handed out (where
    // the check is off) shares the state of the calls without a token, and makes no session.
    return Decision(sessions.run(tokens.contains(token) ? token : std::string_view(), [&](json& session) {
      const RouteCall call{.method = req.method,
                           .route = route,
                           .query = rec.query,
                           .body = rec.body,
                           .token = token,
                           .bodyValue = parsed,
                           .parsedBody = std::nullopt};
      return module->handler(call, session);
    }));
  }
  return Decision(in::defaultReply(known->reply, counters));
}

std::uint64_t Gateway::State::keep(RecordedRequest kept) {
  std::lock_guard lock(keptMutex);
  const std::uint64_t number = requestCount++;
  keptBytes += kept.keptBytes();
  recorded.push_back({number, std::move(kept)});
  while (recorded.size() > kMaximumKeptRequests || keptBytes > kMaximumKeptBytes) {
    keptBytes -= recorded.front().request.keptBytes();
    recorded.pop_front();
  }
  return number;
}

in::ServedReply Gateway::State::handle(in::ServedRequest& req) {
  const Place place = placeOf(req);
  RecordedRequest rec;
  rec.method = req.method;
  rec.path = place.path;
  rec.route = place.route;
  rec.query = place.query;
  rec.headers = req.headers;
  rec.port = req.localPort;
  rec.secure = place.secure;

  // The route and the token are looked at before the body is opened or read as JSON: a request
  // they refuse needs none of it, and its record keeps the body as it came (a form's parts neither
  // read nor opened).
  std::optional<ScriptedReply> refused;
  if (auto target = resolve(*scenario.load(), req.method, req.header("Authorization"), place); !target) {
    refused = std::move(target.error());
  }
  std::optional<json> parsed;
  if (refused) {
    rec.body = std::move(req.body);
  } else if (!readBody(req, std::move(req.body), place.secure, rec)) {
    refused = messageReply(400, "The request body could not be read");
  } else if (rec.bodyReadable) {
    // JSON past the bounds of a request is no request of the framework: refused with 400.
    parsed = in::readRequestJson(rec.body);
    rec.bodyReadable = parsed.has_value();
    if (parsed) rec.imageDigest = imageDigestOfBody(*parsed);
  }
  std::string().swap(req.body);

  Decision decision;
  {
    std::lock_guard lock(mutex);
    decision = refused ? Decision(std::move(*refused)) : decide(req, place, rec, parsed ? &*parsed : nullptr);
    harvestToken(rec.route, decision.reply());
  }
  parsed.reset();
  in::ServedReply served = fromScripted(decision, place.secure, *envelope);
  // The request is kept now, with the status the reply says, which is set again once its client's
  // is known (another when the reply could not be sent); its record line waits for that.
  rec.status = decision.reply().drop ? 0 : decision.reply().status;
  const std::uint64_t number = keep(keptFormOf(rec));
  // Its handling is done: what it holds (its head and body until its line is written) no longer
  // makes it older than the requests still under way.
  req.hold.stepAside();
  served.answered = in::Answered([this, rec = std::move(rec), number, hold = std::move(req.hold)](int status) mutable {
    answered(std::move(rec), number, std::move(hold), status);
  });
  return served;
}

void Gateway::State::answered(RecordedRequest rec, std::uint64_t number, in::HeldBytes::Hold hold, int status) {
  if (status != rec.status) {
    rec.status = status;
    std::lock_guard lock(keptMutex);
    const auto kept = std::ranges::lower_bound(recorded, number, {}, &Kept::number);
    if (kept != recorded.end() && kept->number == number) kept->request.status = status;
  }
  answeredCount.fetch_add(1, std::memory_order_relaxed);
  // The record file is written on its own thread: the request keeps what it holds until its line
  // is written, aside from the line of requests under way.
  if (recordFile) {
    hold.stepAside();
    linesQueued.fetch_add(1, std::memory_order_relaxed);
    auto lineHold = std::make_shared<in::HeldBytes::Hold>(std::move(hold));
    recordFile->append(std::move(rec), [this, lineHold] {
      lineHold->release();
      linesQueued.fetch_sub(1, std::memory_order_relaxed);
      changes.notify();
    });
  }
  changes.notify();
}

Gateway::Gateway(GatewayOptions options) : state_(std::make_unique<State>()) { state_->options = std::move(options); }

Gateway::~Gateway() { stop(); }

std::expected<void, std::string> Gateway::start() {
  State& s = *state_;
  std::lock_guard life(s.lifecycle);
  if (s.running) return {};
  std::string keyText = s.options.cipherKey;
  if (keyText.empty()) {
    const char* env = std::getenv("TALVEX_CIPHER_KEY");
    if (env != nullptr) keyText = env;
  }
  s.envelope = in::Envelope::fromKeyText(keyText);
  if (!s.envelope) {
    return std::unexpected(std::string("the cipher key must be 16 characters (set it or TALVEX_CIPHER_KEY)"));
  }
  // One request at the request limit, of any kind, must be servable beside the small requests' share.
  const std::size_t longest =
      in::heldByLongestRequest(s.options.maximumRequestLength, s.options.recordFile.has_value());
  std::size_t heldAtOnce = s.options.maximumHeldRequestBytes;
  if (heldAtOnce == 0) {
    heldAtOnce = longest + in::kSmallRequestShare;
  } else if (in::largestHold(heldAtOnce) < longest) {
    return std::unexpected(
        "the request bytes held at once (" + std::to_string(heldAtOnce) +
        ") cannot serve one request at the request limit, which may hold " + std::to_string(longest) +
        " (with the small requests' share: " + std::to_string(longest + in::kSmallRequestShare) + ")");
  }
  if (s.options.tlsCertFile.has_value() != s.options.tlsKeyFile.has_value()) {
    return std::unexpected(std::string("TLS needs both a certificate and a key file"));
  }
  s.held = std::make_shared<in::HeldBytes>(heldAtOnce);
  if (s.options.recordFile) {
    auto file = in::RecordFile::open(*s.options.recordFile);
    if (!file) return std::unexpected(file.error());
    s.recordFile = std::move(*file);
  }
  in::ServerOptions server{.bindAddress = s.options.bindAddress,
                           .plainPort = s.options.plainPort,
                           .securePort = s.options.securePort,
                           .tlsPort = s.options.tlsPort,
                           .tlsCertFile = s.options.tlsCertFile,
                           .tlsKeyFile = s.options.tlsKeyFile,
                           .maximumRequestLength = s.options.maximumRequestLength,
                           .held = s.held,
                           .heldBytesWait = s.options.heldBytesWait,
                           .maximumConnections = s.options.maximumConnections};
  server.shakeUpTo = shakingFromEnvironment();
  in::ServerHooks hooks{.extraBytes = [&s](const in::ServedRequest& req) { return s.extraBytes(req); },
                        .handle = [&s](in::ServedRequest& req) { return s.handle(req); },
                        .changed = [&s] { s.changes.notify(); }};
  auto started = in::HttpServer::start(std::move(server), std::move(hooks));
  if (!started) {
    s.recordFile.reset();
    return std::unexpected(started.error());
  }
  s.server = std::move(*started);
  s.plainPort = s.server->port(in::PortKind::plain);
  s.securePort = s.server->port(in::PortKind::secure);
  s.tlsPort = s.server->port(in::PortKind::tls);
  s.running = true;
  return {};
}

void Gateway::stop() {
  State& s = *state_;
  std::lock_guard life(s.lifecycle);
  if (!s.running) return;
  // Closes every connection, cuts delayed replies short and waits for the handlers under way.
  s.server.reset();
  // Every line queued is written before the file closes, or said lost past the record's stop
  // deadline.
  s.recordFile.reset();
  s.running = false;
}

bool Gateway::isRunning() const { return state_->running; }
const std::string& Gateway::bindAddress() const { return state_->options.bindAddress; }
int Gateway::plainPort() const { return state_->plainPort; }
int Gateway::securePort() const { return state_->securePort; }
int Gateway::tlsPort() const { return state_->tlsPort; }

std::string Gateway::plainBaseUrl() const {
  return "http://" + state_->options.bindAddress + ":" + std::to_string(plainPort());
}

std::string Gateway::secureBaseUrl() const {
  return "http://" + state_->options.bindAddress + ":" + std::to_string(securePort());
}

std::string Gateway::tlsBaseUrl() const {
  return "https://" + state_->options.bindAddress + ":" + std::to_string(tlsPort());
}

void Gateway::setScenario(Scenario scenario) {
  std::lock_guard lock(state_->mutex);
  state_->scenario.store(std::make_shared<const Scenario>(std::move(scenario)));
  state_->calls.clear();
}

std::vector<RecordedRequest> Gateway::requests() const {
  std::lock_guard lock(state_->keptMutex);
  std::vector<RecordedRequest> requests;
  requests.reserve(state_->recorded.size());
  for (const auto& kept : state_->recorded) requests.push_back(kept.request);
  return requests;
}

void Gateway::clearRequests() {
  std::lock_guard lock(state_->keptMutex);
  state_->recorded.clear();
  state_->keptBytes = 0;
}

std::size_t Gateway::requestCount() const {
  std::lock_guard lock(state_->keptMutex);
  return state_->requestCount;
}

GatewayCounts Gateway::counts() const {
  State& s = *state_;
  GatewayCounts counts;
  {
    std::lock_guard life(s.lifecycle);
    if (s.server) {
      const in::ServerCounts server = s.server->counts();
      counts.handling = server.handling;
      counts.handled = server.handled;
      counts.replies = server.replies;
      counts.connectionsOpen = server.open;
      counts.connectionsAccepted = server.accepted;
    }
    if (s.held) {
      const in::HeldBytes::Counts held = s.held->counts();
      counts.bytesHeld = held.held;
      counts.requestsWaiting = held.oldestWaits ? 1 : 0;
      counts.repliesWaiting = held.asideWaiting;
    }
  }
  counts.linesQueued = s.linesQueued.load(std::memory_order_relaxed);
  counts.answered = s.answeredCount.load(std::memory_order_relaxed);
  return counts;
}

bool Gateway::waitFor(const std::function<bool(const GatewayCounts&)>& condition,
                      std::chrono::milliseconds timeout) const {
  // Woken by every change the server and the record say; and, for the counts that change without
  // a word (bytes given back on another thread), a look every few milliseconds.
  constexpr auto kLookAgain = std::chrono::milliseconds(10);
  State::Changes& changes = state_->changes;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::uint64_t seen = 0;
    {
      std::lock_guard lock(changes.mutex);
      seen = changes.generation;
    }
    if (condition(counts())) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    std::unique_lock lock(changes.mutex);
    changes.changed.wait_until(lock, std::min(deadline, now + kLookAgain), [&] { return changes.generation != seen; });
  }
}

std::size_t Gateway::connectionCount() const {
  std::lock_guard life(state_->lifecycle);
  return state_->server ? state_->server->accepted() : 0;
}

std::vector<std::string> Gateway::issuedTokens() const {
  std::lock_guard lock(state_->mutex);
  return state_->tokens.inOrder();
}

std::expected<std::unique_ptr<Gateway>, std::string> startOnLoopback(GatewayOptions options, int attempts) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> host(2, 250);
  std::string lastError = "no attempt made";
  for (int i = 0; i < attempts; ++i) {
    options.bindAddress = "127.0.0." + std::to_string(host(random));
    auto gateway = std::make_unique<Gateway>(options);
    auto started = gateway->start();
    if (started) return gateway;
    lastError = started.error();
    // A key or record-file problem does not go away on another address.
    if (lastError.find("cannot bind") == std::string::npos) break;
  }
  return std::unexpected(lastError);
}

}  // namespace talvex::gateway
