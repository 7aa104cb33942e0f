// Where a local gateway listens and what it needs to serve.
#ifndef GATEWAY_GATEWAY_OPTIONS_H_
#define GATEWAY_GATEWAY_OPTIONS_H_

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace talvex::gateway {

inline constexpr int kPlainPort = 4800;
inline constexpr int kSecurePort = 7400;
inline constexpr int kTlsPort = 7443;

// The longest request body the servers take. The framework's largest requests are its uploads: a
// capture file of up to 64 MiB, sent as the Base64 text of a JPEG in JSON and, on the encrypted
// port, sealed and in Base64 once more (about 114 MiB), or a liveness video of up to 64 MiB in a
// multipart form.
inline constexpr std::size_t kMaximumRequestLength = 128u << 20;

struct GatewayOptions {
  // A loopback address. Tests take one of their own in 127.0.0.0/8 so that several gateways can
  // use the fixed ports side by side.
  std::string bindAddress = "127.0.0.1";
  // Port of the plain bodies below "/api/v1" and of the national-ID photo; 0 picks a free port.
  int plainPort = kPlainPort;
  // Port of the encrypted envelopes below "/SecureOnBoarding/api/v1"; 0 picks a free port.
  int securePort = kSecurePort;
  // The 16-character key text (its UTF-16LE bytes are the AES-256 key). When empty, the gateway
  // reads TALVEX_CIPHER_KEY from the environment at start.
  std::string cipherKey;
  // With both files (PEM: the server's certificate chain, leaf first, and its private key) the gateway
  // also serves https on tlsPort as the production gateway does: the encrypted envelopes below
  // "/SecureOnBoarding/api/v1" and the national-ID photo below "/OnBoarding/api/v1". One without
  // the other is an error at start.
  std::optional<std::filesystem::path> tlsCertFile;
  std::optional<std::filesystem::path> tlsKeyFile;
  // Port of the https server; 0 picks a free port.
  int tlsPort = kTlsPort;
  // When set, every request is also appended to this file as one JSON line, its body whole.
  std::optional<std::filesystem::path> recordFile;
  // The longest request body taken, counted while it is read, both as it arrives (chunk framing and
  // form boundaries included) and decoded (unchunked and inflated): a body that passes it is read no
  // further and answered 413, and the connection is closed. A client that declares a longer body and
  // asks first (Expect: 100-continue) gets the 413 before sending it.
  std::size_t maximumRequestLength = kMaximumRequestLength;
  // The request bytes held at once across every connection and port: each request holds its body as
  // it comes (as decoded), then what its handling takes besides (reading it, its record line), until
  // it is answered and recorded; a reply holds its body until it is written. A request that would
  // pass it is answered 503 with "Retry-After: 1" and the connection is closed, but for the oldest,
  // which waits a while for what the others give back. 0: what one request at maximumRequestLength
  // may hold, of any kind, and a share kept for small requests; a value under which such a request
  // could never be served is an error at start.
  std::size_t maximumHeldRequestBytes = 0;
  // How long the oldest request waits for the bytes it needs before it is answered 503.
  std::chrono::milliseconds heldBytesWait = std::chrono::seconds(5);
  // The connections open at once across every port; past it the one idle the longest is closed
  // when a new one comes. 0: the descriptor limit less a reserve for the rest of the process.
  std::size_t maximumConnections = 0;
};

}  // namespace talvex::gateway

#endif  // GATEWAY_GATEWAY_OPTIONS_H_
