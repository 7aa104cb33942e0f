// Where a local gateway listens and what it needs to serve.
#ifndef GATEWAY_GATEWAY_OPTIONS_H_
#define GATEWAY_GATEWAY_OPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>

namespace talvex::gateway {

inline constexpr int kPlainPort = 4800;
inline constexpr int kSecurePort = 7400;
inline constexpr int kTlsPort = 7443;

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
  // When set, every request is also appended to this file as one JSON line.
  std::optional<std::filesystem::path> recordFile;
};

}  // namespace talvex::gateway

#endif  // GATEWAY_GATEWAY_OPTIONS_H_
