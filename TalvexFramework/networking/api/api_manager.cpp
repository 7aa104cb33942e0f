#include "TalvexFramework/networking/api/api_manager.h"

#include "TalvexFramework/networking/api/payload_log.h"
#include "TalvexFramework/networking/api/reply_step.h"
#include "TalvexFramework/networking/api/status_mapping.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/request/url_request_builder.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/net/url_error.h"
#include "platform/reactive/just.h"

namespace talvex {

namespace {

using platform::ErrorPtr;
using platform::foundation::Data;
using platform::reactive::AnyPublisher;
using platform::reactive::Fail;

ErrorPtr unexpected() { return std::make_shared<const UnExpectedError>("unExpectedError"); }

std::string_view textOf(const Data& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// A reply that the session would not take whole (longer than the session's limit, or a download
// whose file could not be written) is no fault of the connection.
ErrorPtr transportError(const ErrorPtr& error) {
  using Code = platform::net::URLError::Code;
  if (const auto* failure = dynamic_cast<const platform::net::URLError*>(error.get())) {
    const Code code = failure->code();
    if (code == Code::dataLengthExceedsMaximum || code == Code::cannotCreateFile || code == Code::cannotWriteToFile) {
      return unexpected();
    }
  }
  return std::make_shared<const ConnectionError>("noConnection");
}

}  // namespace

std::shared_ptr<APIManager> APIManager::make(std::shared_ptr<platform::net::URLSession> urlSession,
                                             std::shared_ptr<const RequestAdapter> requestAdapter,
                                             std::shared_ptr<const ResponseAdapter> responseAdapter) {
  return std::make_shared<APIManager>(Token{}, std::move(urlSession), std::move(requestAdapter),
                                      std::move(responseAdapter));
}

APIManager::APIManager(Token, std::shared_ptr<platform::net::URLSession> urlSession,
                       std::shared_ptr<const RequestAdapter> requestAdapter,
                       std::shared_ptr<const ResponseAdapter> responseAdapter)
    : urlSession_(std::move(urlSession)),
      requestAdapter_(std::move(requestAdapter)),
      responseAdapter_(std::move(responseAdapter)) {}

AnyPublisher<Data> APIManager::requestData(const RequestProtocol& request, const std::string& token) {
  std::optional<platform::net::URLRequest> built = makeURLRequest(request, token);
  if (!built) return Fail<Data>(unexpected()).eraseToAnyPublisher();
  std::optional<platform::net::URLRequest> shaped =
      requestAdapter_->adapt(std::move(*built), request.parameters(), request.isMultipart(), request.isEncodable());
  if (!shaped) return Fail<Data>(unexpected()).eraseToAnyPublisher();

  // The reply step holds neither the manager nor the session: a request in flight keeps nothing alive.
  std::weak_ptr<const APIManager> manager = weak_from_this();
  return urlSession_->dataTaskPublisher(std::move(*shaped))
      .mapError(transportError)
      .tryMap([manager, adapter = responseAdapter_](const platform::net::DataTaskOutput& output) -> Data {
        if (manager.expired()) throw unexpected();
        auto handled = handleResponse(textOf(output.data), output.response.get(), *adapter);
        if (!handled) throw handled.error();
        return std::move(*handled);
      });
}

platform::Result<Data> APIManager::handleResponse(std::string_view data, const platform::net::URLResponse* response,
                                                  const ResponseAdapter& responseAdapter) {
  return handleReply(data, response, responseAdapter);
}

AnyPublisher<std::filesystem::path> APIManager::downloadFile(const RequestProtocol& request, const std::string& token,
                                                             const std::string& fileName) {
  using Path = std::filesystem::path;
  if (!platform::foundation::isPlainFileName(fileName)) return Fail<Path>(unexpected()).eraseToAnyPublisher();
  std::optional<platform::net::URLRequest> built = makeURLRequest(request, token);
  if (!built) return Fail<Path>(unexpected()).eraseToAnyPublisher();
  std::optional<platform::net::URLRequest> shaped =
      requestAdapter_->adapt(*built, request.parameters(), request.isMultipart(), request.isEncodable());
  if (!shaped) return Fail<Path>(unexpected()).eraseToAnyPublisher();
  logRequest(*built);

  // The body streams into a temporary file beside the documents, bounded by the session's
  // download limit (and, for a status that is no success, by its much smaller error-body limit:
  // the file then holds a message of at most that length); the file is removed once the reply
  // step has run.
  std::weak_ptr<APIManager> weak = weak_from_this();
  Path documents = platform::foundation::documentsDirectory();
  const std::uintmax_t maximumBody = urlSession_->configuration().maximumDownloadLength;
  return urlSession_->downloadTaskPublisher(std::move(*shaped), documents)
      .mapError(transportError)
      .tryMap([weak, adapter = responseAdapter_, fileName, documents,
               maximumBody](const platform::net::DownloadTaskOutput& output) -> Path {
        const auto* http = dynamic_cast<const platform::net::HTTPURLResponse*>(output.response.get());
        if (http == nullptr) throw ErrorPtr(std::make_shared<const TalvexError>(""));
        // The session wrote no more than its download limit; the read holds to it as well.
        std::optional<Data> body = platform::foundation::FileManager::contents(output.location, maximumBody);
        if (!body) throw unexpected();
        {
          std::shared_ptr<APIManager> manager = weak.lock();
          if (!manager) throw unexpected();
          manager->logResponse(*http, textOf(*body));
        }
        const int status = http->statusCode();
        if (!isSuccess(status)) {
          // Error bodies are opened as those of other requests are, so the gateway's own message
          // shows; a body that is no envelope is read as it came.
          std::optional<Data> opened = adapter->adapt(textOf(*body), false);
          throw ErrorPtr(errorForStatusCode(status, opened ? textOf(*opened) : textOf(*body)));
        }
        // An acknowledgement without a document is no download.
        if (status == 201 || status == 204 || (status == 200 && body->empty())) throw unexpected();
        std::optional<Data> file = adapter->adapt(textOf(*body), true);
        if (!file) throw unexpected();
        Path location = documents / (fileName + ".pdf");
        if (!platform::foundation::FileManager::writeAtomically(location, *file)) throw unexpected();
        return location;
      });
}

void APIManager::cancelDownloads() { urlSession_->cancelDownloadTasks(); }

void APIManager::logRequest(const platform::net::URLRequest& request) {
  if (!request.url) return;
  std::string last = request.url->lastPathComponent();
  if (last != "GenerateOnboardingSessionToken" && last != "GetStepsConfiguration") return;
  sendLog(requestLogText(request));
}

void APIManager::logResponse(const platform::net::HTTPURLResponse& response, std::string_view data) {
  if (!response.url() || response.url()->lastPathComponent() != "GetStepsConfiguration") return;
  sendLog(responseLogText(response, data));
}

void APIManager::sendLog(std::string text) {
  // The outcome of a log send is dropped; its subscription leaves the set when it ends.
  requestData(SplashRequest::logPayload(std::move(text)), "")
      .sink([](const platform::reactive::Completion&) {}, [](const Data&) {})
      .store(cancellables_);
}

}  // namespace talvex
