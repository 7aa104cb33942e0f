/*
 * Builds a P-256 authority and the server certificates it signs with OpenSSL, and writes them as
 * PEM files. OpenSSL objects sit in unique_ptrs with their matching free calls, so every early
 * return releases them. newCertificate starts each certificate; the caller then sets the issuer,
 * adds extensions and signs with SHA-256, all in one && chain that turns false at the first
 * refused step. The authority's key and certificate live in Keys behind the header's pointer, and
 * both public methods assert that the constructor produced a certificate.
 */
#include "support/test_certificates.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace talvex::testing {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// Gives the signed seconds that X509_gmtime_adj takes: -24 h becomes -86400.
long seconds(std::chrono::hours hours) { return static_cast<long>(std::chrono::seconds(hours).count()); }

// Null when OpenSSL cannot generate the key; every caller checks.
Key newKey() { return Key(EVP_EC_gen("P-256")); }

// Builds one extension from its config text, with `issuer` as the source for issuer-derived values
// such as keyid, and appends it last; false when OpenSSL rejects the text or the add.
bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A certificate for `key` named `commonName`, without extensions or signature yet.
Cert newCertificate(EVP_PKEY* key, const std::string& commonName, std::chrono::hours notBefore,
                    std::chrono::hours notAfter) {
  // One counter for every certificate in the process, so authority and server certificates get
  // serials 1, 2, 3 and so on; fetch_add keeps them distinct across threads.
  static std::atomic<long> serial{1};
  Cert cert(X509_new());
  if (!cert) return cert;
  X509_NAME* name = X509_get_subject_name(cert.get());
  const bool ok =
      X509_set_version(cert.get(), X509_VERSION_3) == 1 &&
      ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial.fetch_add(1)) == 1 &&
      X509_gmtime_adj(X509_getm_notBefore(cert.get()), seconds(notBefore)) != nullptr &&
      X509_gmtime_adj(X509_getm_notAfter(cert.get()), seconds(notAfter)) != nullptr &&
      X509_set_pubkey(cert.get(), key) == 1 &&
      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                 -1, -1, 0) == 1;
  // A half-built certificate is dropped, so callers see either null or a complete unsigned
  // certificate.
  if (!ok) cert.reset();
  return cert;
}

// Runs a PEM writer into a memory BIO and copies its bytes out; gives an empty string when the BIO
// cannot be made or the writer does not return 1.
std::string pem(const std::function<int(BIO*)>& write) {
  Bio bio(BIO_new(BIO_s_mem()));
  if (!bio || write(bio.get()) != 1) return {};
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // Mode 0600 applies only when the file is created; O_TRUNC empties an existing file and leaves
  // its mode as it was.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << "cannot write " << file;
  // One write call; a short write counts as failure and is not retried.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  ASSERT_TRUE(written) << "cannot write " << file;
}

std::string subjectAltNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) {
    in_addr v4{};
    in6_addr v6{};
    const bool ip = inet_pton(AF_INET, name.c_str(), &v4) == 1 || inet_pton(AF_INET6, name.c_str(), &v6) == 1;
    if (!text.empty()) text += ',';
    text += (ip ? "IP:" : "DNS:") + name;
  }
  return text;
}

}  // namespace

// The authority's key and self-signed certificate; cert stays null whenever the constructor
// failed.
struct TestAuthority::Keys {
  Key key;
  Cert cert;
};

TestAuthority::TestAuthority() : keys_(std::make_unique<Keys>()) {
  keys_->key = newKey();
  if (!keys_->key) {
    ADD_FAILURE() << "cannot make the authority's key";
    return;
  }
  Cert cert =
      newCertificate(keys_->key.get(), "Talvex test authority", std::chrono::hours(-24), std::chrono::hours(24 * 7));
  // Self-signed: the issuer name is its own subject, the extensions take the certificate itself as
  // issuer, and its own key signs it; CA:TRUE with keyCertSign lets it sign server certificates.
  const bool ok = cert && X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1 &&
                  addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
                  addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign") &&
                  addExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash") &&
                  X509_sign(cert.get(), keys_->key.get(), EVP_sha256()) > 0;
  if (!ok) {
    ADD_FAILURE() << "cannot make the authority's certificate";
    return;
  }
  // Stored only once it is fully built and signed, so a non-null cert means a usable authority.
  keys_->cert = std::move(cert);
}

TestAuthority::~TestAuthority() = default;

void TestAuthority::writeCertificate(const std::filesystem::path& file) const {
  ASSERT_TRUE(keys_->cert);
  writeFile(file, pem([this](BIO* bio) { return PEM_write_bio_X509(bio, keys_->cert.get()); }));
}

void TestAuthority::issue(const std::vector<std::string>& names, const std::filesystem::path& certFile,
                          const std::filesystem::path& keyFile, std::chrono::hours notBefore,
                          std::chrono::hours notAfter) const {
  ASSERT_TRUE(keys_->cert);
  // The first name becomes the common name, so at least one is needed.
  ASSERT_FALSE(names.empty());
  Key key = newKey();
  ASSERT_TRUE(key);
  Cert cert = newCertificate(key.get(), names.front(), notBefore, notAfter);
  X509* issuer = keys_->cert.get();
  // The issuer name and authority key identifier come from the authority's certificate and its key
  // signs; the leaf is CA:FALSE, limited to serverAuth, and lists every name in subjectAltName.
  const bool ok = cert && X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer)) == 1 &&
                  addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE") &&
                  addExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature") &&
                  addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth") &&
                  addExtension(cert.get(), issuer, NID_subject_key_identifier, "hash") &&
                  addExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always") &&
                  addExtension(cert.get(), issuer, NID_subject_alt_name, subjectAltNames(names)) &&
                  X509_sign(cert.get(), keys_->key.get(), EVP_sha256()) > 0;
  ASSERT_TRUE(ok) << "cannot make the server certificate";
  writeFile(certFile, pem([&cert](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); }));
  // Written with no cipher or passphrase, so readers need no password.
  writeFile(keyFile, pem([&key](BIO* bio) {
              return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            }));
}

}  // namespace talvex::testing
