// A throw-away certificate authority made at run time, and server certificates it signs, written as
// PEM files for the TLS tests. Nothing of it outlives the test process.
//
//   TestAuthority ca;
//   ca.writeCertificate(dir / "ca.pem");
//   ca.issue({"localhost", "127.0.0.1"}, dir / "server.pem", dir / "server.key");
#ifndef TESTS_SUPPORT_TEST_CERTIFICATES_H_
#define TESTS_SUPPORT_TEST_CERTIFICATES_H_

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace talvex::testing {

class TestAuthority {
 public:
  // A new P-256 key and a self-signed authority certificate, valid from a day ago for a week.
  TestAuthority();
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  // The authority's certificate, PEM.
  void writeCertificate(const std::filesystem::path& file) const;

  // A server certificate for `names` (host names and IP literals) with a key of its own, valid
  // from now + notBefore to now + notAfter; the certificate (PEM) goes to certFile, the key
  // (PEM, mode 0600) to keyFile. Fails the test when OpenSSL refuses a step.
  void issue(const std::vector<std::string>& names, const std::filesystem::path& certFile,
             const std::filesystem::path& keyFile, std::chrono::hours notBefore = std::chrono::hours(-24),
             std::chrono::hours notAfter = std::chrono::hours(24 * 7)) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
};

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_TEST_CERTIFICATES_H_
