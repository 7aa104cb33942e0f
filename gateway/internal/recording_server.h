// The gateway's servers: cpp-httplib's server (and, for https, its TLS server, whose handshake is
// taken here with OpenSSL on the server's context), reading each connection through a stream of
// its own. The stream reads each request's head ahead, once and within bounds, and keeps it, so
// that the gateway can record the header fields the library leaves out (a field sent with an empty
// value, such as "Authorization:"); it hands the library at most the server's body bound of each
// request's body, as sent (chunk framing and form boundaries included).
//
// Past a bound the connection is answered and closed: 431 for a head past kMaximumHeadLength or
// kMaximumHeadLines; for a body, the route handler answers (413) and asks for the close with
// closeAfterReply(). The close reads and drops what the client still sends for a moment, so that
// the reply is not lost to a reset.
//
// Thread contract: sentHeaderFields(), bodyLimitPassed() and closeAfterReply() are called by a route
// handler, on the thread that serves the connection; they act on the request that thread serves.
// "A RecordingServer's connection" below means either server's.
#ifndef GATEWAY_INTERNAL_RECORDING_SERVER_H_
#define GATEWAY_INTERNAL_RECORDING_SERVER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <httplib.h>

namespace talvex::gateway::internal {

// The bounds of a request's head: its request line and header fields, up to the empty line that
// ends it. curl's requests from the framework are a few hundred bytes in a dozen lines.
inline constexpr std::size_t kMaximumHeadLength = 64u << 10;
// Lines of the head, the request line included, the empty line not.
inline constexpr std::size_t kMaximumHeadLines = 200;

class RecordingServer final : public httplib::Server {
 public:
  // `maximumBodyLength`: the most bytes of one request's body read from the connection.
  explicit RecordingServer(std::size_t maximumBodyLength) : maximumBodyLength_(maximumBodyLength) {}

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::size_t maximumBodyLength_;
};

// The same over TLS, with the certificate chain (PEM, leaf first) and private key of the files
// given; is_valid() tells whether the library could use them.
class RecordingTlsServer final : public httplib::SSLServer {
 public:
  RecordingTlsServer(const char* certificateFile, const char* privateKeyFile, std::size_t maximumBodyLength)
      : httplib::SSLServer(certificateFile, privateKeyFile), maximumBodyLength_(maximumBodyLength) {}

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::size_t maximumBodyLength_;
};

// The header fields of the request the calling thread serves, as sent (values without the spaces
// around them), or nullopt on a thread that does not serve a RecordingServer's connection.
std::optional<std::vector<std::pair<std::string, std::string>>> sentHeaderFields();

// Whether the body of the request the calling thread serves was cut at the server's bound (false on
// a thread that does not serve a RecordingServer's connection).
bool bodyLimitPassed();

// Closes the calling thread's connection once the reply is written; nothing on a thread that does
// not serve a RecordingServer's connection.
void closeAfterReply();

// The header fields of a request's head (its request line, then one field a line, each ending in
// CRLF, up to the empty line), as sent; a line without a colon is left out.
std::vector<std::pair<std::string, std::string>> headerFieldsOf(std::string_view head);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_RECORDING_SERVER_H_
