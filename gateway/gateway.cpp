#include "gateway/gateway.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "gateway/internal/connections.h"
#include "gateway/internal/default_routes.h"
#include "gateway/internal/envelope.h"
#include "gateway/internal/record_file.h"
#include "gateway/internal/recording_server.h"
#include "gateway/internal/request_body.h"
#include "gateway/internal/request_json.h"
#include "gateway/internal/server_library.h"
#include "gateway/internal/sessions.h"
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

namespace {

using nlohmann::json;
namespace in = internal;

constexpr std::size_t kKeepAliveRequests = 100000;

// The fields of a form as the gateway records them, a JSON object's text: a file part as its name,
// type and size; a text part as it is while the text parts kept hold at most kMaximumKeptBodyLength
// together, past that as its length and SHA-256 ({"length": n, "sha256": "…"}). The text is held
// among the request's bytes while it is made (a control byte takes six bytes as JSON text, an
// invalid UTF-8 byte three): nullopt, with the request stopped as not held, when the bytes held at
// once cannot take it.
std::optional<std::string> fieldsAsJson(const httplib::MultipartFormDataMap& files) {
  // The most one byte of a text part takes as JSON text ("\u0001"), and what a member takes besides.
  constexpr std::size_t kEscapedByte = 6;
  constexpr std::size_t kMemberBytes = 128;
  std::size_t received = 0;
  std::size_t keptText = 0;
  std::size_t names = 0;
  json fields = json::object();
  for (const auto& [name, part] : files) {
    received += part.content.size();
    names += name.size() + part.filename.size() + part.content_type.size();
    if (!part.filename.empty()) {
      fields[name] = {{"filename", part.filename}, {"contentType", part.content_type}, {"size", part.content.size()}};
    } else if (part.content.size() <= kMaximumKeptBodyLength - keptText) {
      keptText += part.content.size();
      fields[name] = part.content;
    } else {
      fields[name] = {{"length", part.content.size()}, {"sha256", digestOf(part.content)}};
    }
  }
  const std::size_t text = kEscapedByte * (keptText + names) + kMemberBytes * files.size();
  if (!in::holdRequestBytes(received + text)) return std::nullopt;
  return fields.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A body refused, unread or read in part: its status, and the connection closed, since the rest of
// the body is still on it.
void refuseBody(in::BodyError error, httplib::Response& res) {
  switch (error) {
    case in::BodyError::unservedMethod:
      res.status = 405;
      res.set_header("Allow", in::kServedMethods);
      break;
    case in::BodyError::bodyNotTaken:
      res.status = 400;
      break;
    case in::BodyError::tooLong:
      res.status = 413;
      break;
    case in::BodyError::encodedForm:
      res.status = 415;
      break;
    case in::BodyError::notHeld:
      res.status = 503;
      res.set_header("Retry-After", "1");
      break;
    case in::BodyError::tooSlow:
      res.status = 408;
      break;
    case in::BodyError::unreadable:
      // The library has set the status.
      break;
  }
  in::closeWith(res);
}

// Which of the gateway's servers took a request.
enum class Port { plain, secure, tls };

bool isIpv4Literal(const std::string& text) {
  in_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

// Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which would let two gateways
// bind the same address and port and share its requests.
void reuseAddressOnly(socket_t sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

struct Gateway::State {
  GatewayOptions options;
  std::optional<in::Envelope> envelope;

  std::mutex lifecycle;  // serialises start() and stop()
  std::unique_ptr<httplib::Server> plainServer;
  std::unique_ptr<httplib::Server> secureServer;
  std::unique_ptr<httplib::Server> tlsServer;  // an in::RecordingTlsServer, when the options ask for TLS
  std::thread plainThread;
  std::thread secureThread;
  std::thread tlsThread;
  std::atomic<int> plainPort{0};
  std::atomic<int> securePort{0};
  std::atomic<int> tlsPort{0};
  std::atomic<bool> running{false};
  // Connections accepted on every port since start().
  std::shared_ptr<std::atomic<std::size_t>> connections = std::make_shared<std::atomic<std::size_t>>(0);
  // The request bytes the servers hold at once.
  std::shared_ptr<in::HeldBytes> held;

  mutable std::mutex mutex;  // guards everything below
  std::condition_variable stopSignal;
  bool stopping = false;
  Scenario scenario;
  std::map<const RouteScript*, std::size_t> calls;
  in::DefaultCounters counters;
  const RouteTable modules = makeModuleRoutes();
  // Each module's state per session: under each token the gateway handed out, and under "" for
  // every other call (without a token, or with one the gateway never handed out).
  in::SessionStore sessions;
  // The tokens handed out by token replies, a pool for each route that handed them out; a dropped
  // one takes its session with it.
  in::IssuedTokens tokens;
  // The last requests, within kMaximumKeptRequests and kMaximumKeptBytes (keptBytes of them).
  std::deque<RecordedRequest> recorded;
  std::size_t keptBytes = 0;
  std::size_t requestCount = 0;
  // Set while the servers run, when the options ask for a record file.
  std::unique_ptr<in::RecordFile> recordFile;

  void handle(const httplib::Request& req, httplib::Response& res, Port port, in::ReceivedBody body);
  // Takes the body into `rec` in plain form (opened on the secure ports), giving up its parts as it
  // goes; false when a form's fields as text cannot be held (fieldsAsJson()).
  bool readBody(const httplib::Request& req, in::ReceivedBody& body, bool secure, RecordedRequest& rec) const;
  // Keeps `rec` among the recorded requests, its body as its length and digest past
  // kMaximumKeptBodyLength, and drops the oldest past the bounds. Runs under `mutex`.
  void keep(RecordedRequest rec);
  bool tokenAccepted(in::TokenRule rule, const httplib::Request& req) const;
  // What serves a request: a scenario's script, a default reply, a route module (any may be null).
  struct Target {
    const RouteScript* script;
    const in::DefaultRoute* known;
    const ModuleRoute* module;
  };
  // What serves the request, or the reply of a request no route serves (404) or whose token is
  // refused (401). Runs under `mutex`.
  std::expected<Target, ScriptedReply> resolve(const httplib::Request& req, bool secure, bool photoBase, bool matched,
                                               const RecordedRequest& rec) const;
  // `parsed`: the body as JSON, read once for the route handlers. Runs under `mutex`.
  ScriptedReply decide(const httplib::Request& req, bool secure, bool photoBase, bool matched,
                       const RecordedRequest& rec, const json* parsed);
  // Keeps the token of a successful reply to `route` among the tokens of that route's kind.
  void harvestToken(std::string_view route, const ScriptedReply& reply);
  void install(httplib::Server& server, Port port);
  // The https server of the options, or a message saying why there is none.
  std::expected<std::unique_ptr<httplib::Server>, std::string> makeTlsServer() const;
  // Every server that runs, in the order they were started.
  std::vector<httplib::Server*> servers() const;
  in::ServerBounds bounds() const { return {options.maximumRequestLength, held, connections}; }
};

bool Gateway::State::readBody(const httplib::Request& req, in::ReceivedBody& body, bool secure,
                              RecordedRequest& rec) const {
  if (req.is_multipart_form_data()) {
    if (secure) {
      if (auto it = body.files.find("Data"); it != body.files.end()) {
        auto plain = envelope->open(it->second.content);
        rec.bodyReadable = plain.has_value();
        rec.body = plain ? std::move(*plain) : std::move(it->second.content);
        return true;
      }
    }
    // A form on the plain port; on the secure ports a liveness video, which travels alone,
    // unencrypted, in its file part.
    auto fields = fieldsAsJson(body.files);
    if (!fields) return false;
    rec.body = std::move(*fields);
    return true;
  }
  if (!secure || body.text.empty()) {
    rec.body = std::move(body.text);
    return true;
  }
  std::optional<std::string> plain;
  {
    json doc = in::parseRequestJson(body.text);
    if (doc.is_object()) {
      if (auto it = doc.find("data"); it != doc.end() && it->is_string()) {
        plain = envelope->open(it->get_ref<const std::string&>());
      }
    }
  }
  rec.bodyReadable = plain.has_value();
  rec.body = plain ? std::move(*plain) : std::move(body.text);
  return true;
}

bool Gateway::State::tokenAccepted(in::TokenRule rule, const httplib::Request& req) const {
  if (rule == in::TokenRule::none) return true;
  std::string value = req.get_header_value("Authorization");
  if (rule == in::TokenRule::emptyOrSessionToken && value.empty()) return true;
  constexpr std::string_view kBearer = "Bearer ";
  if (!value.starts_with(kBearer)) return false;
  return tokens.contains(std::string_view(value).substr(kBearer.size()));
}

void Gateway::State::harvestToken(std::string_view route, const ScriptedReply& reply) {
  if (!reply.jsonBody || reply.status < 200 || reply.status > 299) return;
  json doc = json::parse(*reply.jsonBody, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return;
  auto it = doc.find("token");
  if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) return;
  if (auto dropped = tokens.add(route, it->get<std::string>())) sessions.drop(*dropped);
}

// Runs under `mutex`.
std::expected<Gateway::State::Target, ScriptedReply> Gateway::State::resolve(const httplib::Request& req, bool secure,
                                                                             bool photoBase, bool matched,
                                                                             const RecordedRequest& rec) const {
  if (!matched) return std::unexpected(messageReply(404, "No such route: " + rec.path));
  const std::string& route = rec.route;
  const RouteScript* script = scenario.find(route);
  const in::DefaultRoute* known = nullptr;
  bool photo = route == in::kNationalIdPhotoRoute;
  if (photoBase) {
    // Below "/OnBoarding/api/v1" there is only the photo.
    if (!photo) script = nullptr;
    if (photo) known = in::findDefaultRoute(req.method, route);
  } else if (!(secure && photo)) {
    // The photo lives on the plain port only.
    known = in::findDefaultRoute(req.method, route);
  }
  const ModuleRoute* module = nullptr;
  if (!photoBase && !(secure && photo)) module = modules.find(req.method, route);
  if (script == nullptr && known == nullptr && module == nullptr)
    return std::unexpected(messageReply(404, "No such route: " + rec.path));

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
  if (scenario.requireToken && !tokenAccepted(rule, req)) {
    return std::unexpected(messageReply(401, "Missing or unknown session token"));
  }
  return Target{script, known, module};
}

// Runs under `mutex`.
ScriptedReply Gateway::State::decide(const httplib::Request& req, bool secure, bool photoBase, bool matched,
                                     const RecordedRequest& rec, const json* parsed) {
  auto target = resolve(req, secure, photoBase, matched, rec);
  if (!target) return target.error();
  const auto [script, known, module] = *target;
  const std::string& route = rec.route;
  if (!rec.bodyReadable) return messageReply(400, "The request body could not be read");

  if (script != nullptr) {
    std::size_t& n = calls[script];
    const ScriptedReply& reply = script->replies[std::min(n, script->replies.size() - 1)];
    ++n;
    return reply;
  }
  if (module != nullptr) {
    std::string authorization = req.get_header_value("Authorization");
    std::string_view token = authorization;
    if (token.starts_with("Bearer ")) token.remove_prefix(7);
    // State is kept only under tokens the gateway handed out: a value it never handed out (where
    // the check is off) shares the state of the calls without a token, and makes no session.
    return sessions.run(tokens.contains(token) ? token : std::string_view(), [&](json& session) {
      const RouteCall call{.method = req.method,
                           .route = route,
                           .query = rec.query,
                           .body = rec.body,
                           .token = token,
                           .bodyValue = parsed,
                           .parsedBody = std::nullopt};
      return module->handler(call, session);
    });
  }
  return in::defaultReply(known->reply, counters);
}

void Gateway::State::keep(RecordedRequest rec) {
  rec.bodyLength = rec.body.size();
  if (rec.body.size() > kMaximumKeptBodyLength) {
    rec.bodyDigest = digestOf(rec.body);
    std::string().swap(rec.body);
  }
  keptBytes += rec.keptBytes();
  recorded.push_back(std::move(rec));
  while (recorded.size() > kMaximumKeptRequests || keptBytes > kMaximumKeptBytes) {
    keptBytes -= recorded.front().keptBytes();
    recorded.pop_front();
  }
}

void Gateway::State::handle(const httplib::Request& req, httplib::Response& res, Port port, in::ReceivedBody body) {
  RecordedRequest rec;
  rec.method = req.method;
  rec.path = req.path;
  if (auto q = req.target.find('?'); q != std::string::npos) rec.query = req.target.substr(q + 1);
  for (const auto& [name, value] : req.headers) {
    // The server adds these itself; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    rec.headers.emplace_back(name, value);
  }
  // The library drops a field sent with an empty value; the record keeps it as sent.
  if (auto sent = in::sentHeaderFields()) {
    for (auto& [name, value] : *sent) {
      if (value.empty() && !rec.header(name)) rec.headers.emplace_back(std::move(name), std::string());
    }
  }
  rec.port = req.local_port;

  std::string_view path = req.path;
  auto below = [&](std::string_view base) {
    return path.starts_with(base) && path.size() > base.size() && path[base.size()] == '/';
  };
  // The TLS port is the production gateway: envelopes below the secure base, the photo below its own.
  const bool secure = port == Port::secure || (port == Port::tls && below(in::kSecureBasePath));
  rec.secure = secure;
  bool matched = false;
  bool photoBase = false;
  if (secure) {
    matched = below(in::kSecureBasePath);
    if (matched) rec.route = path.substr(in::kSecureBasePath.size());
  } else if (port == Port::plain && below(in::kPlainBasePath)) {
    matched = true;
    rec.route = path.substr(in::kPlainBasePath.size());
  } else if (below(in::kPhotoBasePath)) {
    matched = photoBase = true;
    rec.route = path.substr(in::kPhotoBasePath.size());
  }
  if (!matched) rec.route = rec.path;
  if (!readBody(req, body, secure, rec)) return refuseBody(in::BodyError::notHeld, res);
  body = {};
  // The route and the token are looked at before the body is read as JSON: a request they refuse
  // needs none of it.
  std::optional<ScriptedReply> refused;
  {
    std::lock_guard lock(mutex);
    if (auto target = resolve(req, secure, photoBase, matched, rec); !target) refused = std::move(target.error());
  }
  std::optional<json> parsed;
  if (!refused && rec.bodyReadable) {
    // JSON past the bounds of a request is no request of the framework: refused with 400.
    parsed = in::readRequestJson(rec.body);
    rec.bodyReadable = parsed.has_value();
    if (parsed) rec.imageDigest = imageDigestOfBody(*parsed);
  }

  ScriptedReply reply;
  {
    std::lock_guard lock(mutex);
    reply = refused ? std::move(*refused) : decide(req, secure, photoBase, matched, rec, parsed ? &*parsed : nullptr);
    harvestToken(rec.route, reply);
  }
  parsed.reset();
  rec.status = reply.drop ? 0 : reply.status;
  // The record file is written outside the gateway's lock: a long body's line holds back no other
  // request.
  if (recordFile) recordFile->append(rec);
  {
    std::lock_guard lock(mutex);
    keep(std::move(rec));
    ++requestCount;
  }

  if (reply.delay.count() > 0) {
    std::unique_lock lock(mutex);
    stopSignal.wait_for(lock, reply.delay, [this] { return stopping; });
  }
  if (reply.drop) {
    in::shutdownConnection(req.local_addr, req.local_port, req.remote_addr, req.remote_port);
    res.status = 500;
    return;
  }
  res.status = reply.status;
  if (reply.rawBody) {
    res.set_content(*reply.rawBody, reply.contentType.value_or("text/plain").c_str());
  } else if (reply.fileBody) {
    if (secure) {
      auto sealed = envelope->seal(in::base64Encode(*reply.fileBody));
      res.set_content(json{{"Data", sealed ? json(*sealed) : json(nullptr)}}.dump(), "application/json");
    } else {
      res.set_content(*reply.fileBody, reply.contentType.value_or("application/pdf").c_str());
    }
  } else if (reply.jsonBody) {
    std::string body = *reply.jsonBody;
    if (secure) {
      auto sealed = envelope->seal(body);
      body = json{{"Data", sealed ? json(*sealed) : json(nullptr)}}.dump();
    }
    res.set_content(body, reply.contentType.value_or("application/json").c_str());
  }
}

void Gateway::State::install(httplib::Server& server, Port port) {
  const std::size_t limit = options.maximumRequestLength;
  auto handler = [this, port](const httplib::Request& req, httplib::Response& res) { handle(req, res, port, {}); };
  // A body is read within the limit as it comes (decoded, when it is chunked or compressed), never
  // whole past it.
  auto reading = [this, port, limit](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
    auto body = in::readRequestBody(req, reader, limit);
    if (body) return handle(req, res, port, std::move(*body));
    refuseBody(body.error(), res);
  };
  // Every target reaches a handler, a line break in it too: the library would otherwise read the
  // body of a request no handler matched itself, uncounted, before its 404.
  const std::string everyPath = "[\\s\\S]*";
  server.Get(everyPath, handler)
      .Post(everyPath, reading)
      .Put(everyPath, reading)
      .Patch(everyPath, reading)
      .Delete(everyPath, reading);
  server.set_socket_options(reuseAddressOnly);
  // A declared length past the limit is refused before the body is read.
  server.set_payload_max_length(limit);
  // Each request is admitted once its head is read, before any of its body is: one that no handler
  // reads through the counted reader is refused there, and so is one refused for its declared length
  // or its form's encoding. A client that asks before sending (curl does for large bodies) is
  // answered at once and sends none of it.
  server.set_pre_routing_handler([limit](const httplib::Request& req, httplib::Response& res) {
    in::markRouted();
    auto refused = in::refusedUnread(req, limit);
    if (!refused) return httplib::Server::HandlerResponse::Unhandled;
    refuseBody(*refused, res);
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_expect_100_continue_handler([limit](const httplib::Request& req, httplib::Response& res) {
    if (auto refused = in::refusedUnread(req, limit)) {
      refuseBody(*refused, res);
      return res.status;
    }
    return 100;
  });
  server.set_keep_alive_max_count(kKeepAliveRequests);
  // Header and body leave in two writes; without this Nagle holds the second ~40 ms.
  server.set_tcp_nodelay(true);
}

std::expected<std::unique_ptr<httplib::Server>, std::string> Gateway::State::makeTlsServer() const {
  const std::string cert = options.tlsCertFile->string();
  const std::string key = options.tlsKeyFile->string();
  auto server = std::make_unique<in::RecordingTlsServer>(cert.c_str(), key.c_str(), bounds());
  if (!server->is_valid() || SSL_CTX_check_private_key(server->ssl_context()) != 1) {
    return std::unexpected("cannot use the TLS certificate " + cert + " with the key " + key);
  }
  return server;
}

std::vector<httplib::Server*> Gateway::State::servers() const {
  std::vector<httplib::Server*> all{plainServer.get(), secureServer.get()};
  if (tlsServer) all.push_back(tlsServer.get());
  return all;
}

Gateway::Gateway(GatewayOptions options) : state_(std::make_unique<State>()) { state_->options = std::move(options); }

Gateway::~Gateway() { stop(); }

std::expected<void, std::string> Gateway::start() {
  in::primeServerLibrary();
  State& s = *state_;
  std::lock_guard life(s.lifecycle);
  if (s.running) return {};
  if (!isIpv4Literal(s.options.bindAddress)) {
    return std::unexpected("the bind address must be an IPv4 address: " + s.options.bindAddress);
  }
  std::string keyText = s.options.cipherKey;
  if (keyText.empty()) {
    const char* env = std::getenv("TALVEX_CIPHER_KEY");
    if (env != nullptr) keyText = env;
  }
  s.envelope = in::Envelope::fromKeyText(keyText);
  if (!s.envelope) {
    return std::unexpected(std::string("the cipher key must be 16 characters (set it or TALVEX_CIPHER_KEY)"));
  }
  if (s.options.maximumHeldRequestBytes < s.options.maximumRequestLength) {
    return std::unexpected(std::string("the request bytes held at once must be at least the request limit"));
  }
  s.held = std::make_shared<in::HeldBytes>(s.options.maximumHeldRequestBytes);
  if (s.options.tlsCertFile.has_value() != s.options.tlsKeyFile.has_value()) {
    return std::unexpected(std::string("TLS needs both a certificate and a key file"));
  }
  std::unique_ptr<httplib::Server> tls;
  if (s.options.tlsCertFile) {
    auto made = s.makeTlsServer();
    if (!made) return std::unexpected(made.error());
    tls = std::move(*made);
  }
  {
    std::lock_guard lock(s.mutex);
    s.stopping = false;
  }
  if (s.options.recordFile) {
    auto file = in::RecordFile::open(*s.options.recordFile);
    if (!file) return std::unexpected(file.error());
    s.recordFile = std::move(*file);
  }
  s.connections->store(0);
  s.plainServer = std::make_unique<in::RecordingServer>(s.bounds());
  s.secureServer = std::make_unique<in::RecordingServer>(s.bounds());
  s.tlsServer = std::move(tls);
  s.install(*s.plainServer, Port::plain);
  s.install(*s.secureServer, Port::secure);
  if (s.tlsServer) s.install(*s.tlsServer, Port::tls);

  auto bind = [&](httplib::Server& server, int wanted) -> int {
    if (wanted == 0) return server.bind_to_any_port(s.options.bindAddress);
    return server.bind_to_port(s.options.bindAddress, wanted) ? wanted : -1;
  };
  int plain = bind(*s.plainServer, s.options.plainPort);
  int secure = plain < 0 ? -1 : bind(*s.secureServer, s.options.securePort);
  int tlsBound = secure < 0 || !s.tlsServer ? 0 : bind(*s.tlsServer, s.options.tlsPort);
  if (plain < 0 || secure < 0 || tlsBound < 0) {
    int port = plain < 0 ? s.options.plainPort : secure < 0 ? s.options.securePort : s.options.tlsPort;
    std::string which = std::to_string(port);
    s.plainServer.reset();
    s.secureServer.reset();
    s.tlsServer.reset();
    s.recordFile.reset();
    return std::unexpected("cannot bind " + s.options.bindAddress + ":" + which);
  }
  s.plainPort = plain;
  s.securePort = secure;
  s.tlsPort = tlsBound;
  s.plainThread = std::thread([server = s.plainServer.get()] { server->listen_after_bind(); });
  s.secureThread = std::thread([server = s.secureServer.get()] { server->listen_after_bind(); });
  if (s.tlsServer) s.tlsThread = std::thread([server = s.tlsServer.get()] { server->listen_after_bind(); });
  // stop() only reaches a server once its accept loop runs; the sockets already listen, so no
  // connection is lost meanwhile.
  for (httplib::Server* server : s.servers()) {
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  s.running = true;
  return {};
}

void Gateway::stop() {
  State& s = *state_;
  std::lock_guard life(s.lifecycle);
  if (!s.running) return;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.stopSignal.notify_all();
  for (httplib::Server* server : s.servers()) server->stop();
  // Idle keep-alive connections would otherwise hold the workers until their time-out.
  in::shutdownAllConnections(s.options.bindAddress, s.plainPort);
  in::shutdownAllConnections(s.options.bindAddress, s.securePort);
  if (s.tlsServer) in::shutdownAllConnections(s.options.bindAddress, s.tlsPort);
  s.plainThread.join();
  s.secureThread.join();
  if (s.tlsThread.joinable()) s.tlsThread.join();
  s.plainServer.reset();
  s.secureServer.reset();
  s.tlsServer.reset();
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
  state_->scenario = std::move(scenario);
  state_->calls.clear();
}

std::vector<RecordedRequest> Gateway::requests() const {
  std::lock_guard lock(state_->mutex);
  return {state_->recorded.begin(), state_->recorded.end()};
}

void Gateway::clearRequests() {
  std::lock_guard lock(state_->mutex);
  state_->recorded.clear();
  state_->keptBytes = 0;
}

std::size_t Gateway::requestCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->requestCount;
}

std::size_t Gateway::connectionCount() const { return state_->connections->load(); }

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
