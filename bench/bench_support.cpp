#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include <unistd.h>

#include <openssl/evp.h>

namespace talvex::bench {

namespace {

std::filesystem::path g_appHome;

void removeAppHome() {
  std::error_code ec;
  if (!g_appHome.empty()) std::filesystem::remove_all(g_appHome, ec);
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::vector<std::uint8_t> crypt(const std::uint8_t* input, std::size_t size, const std::vector<std::uint8_t>& key,
                                bool encrypt) {
  static const unsigned char iv[16] = {};
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
  std::vector<std::uint8_t> out(size + 16);
  int written = 0;
  int tail = 0;
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(ctx.get(), out.data(), &written, input, static_cast<int>(size)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    throw std::runtime_error("bare AES-256-CBC failed");
  }
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

void setUpEnvironment() {
  std::string templ = (std::filesystem::temp_directory_path() / "talvex-bench-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  g_appHome = templ;
  std::atexit(removeAppHome);
  setenv("TALVEX_APP_HOME", templ.c_str(), 1);
  setenv("TALVEX_BUNDLE_DIR", TALVEX_BENCH_BUNDLE_DIR, 0);
  setenv("TALVEX_CIPHER_KEY", kBenchCipherKey, 1);
}

std::vector<std::uint8_t> benchKeyBytes() {
  std::vector<std::uint8_t> key;
  for (const char* c = kBenchCipherKey; *c != '\0'; ++c) {
    key.push_back(static_cast<std::uint8_t>(*c));
    key.push_back(0);
  }
  return key;
}

std::string randomBytes(std::size_t size) {
  std::mt19937_64 engine(20240613);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(engine() & 0xFF);
  return bytes;
}

std::vector<std::uint8_t> bareEncrypt(std::string_view plain, const std::vector<std::uint8_t>& key) {
  return crypt(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), key, true);
}

std::string bareDecrypt(const std::vector<std::uint8_t>& cipher, const std::vector<std::uint8_t>& key) {
  std::vector<std::uint8_t> plain = crypt(cipher.data(), cipher.size(), key, false);
  return std::string(plain.begin(), plain.end());
}

std::string bareBase64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::vector<std::uint8_t> bareBase64Decode(std::string_view text) {
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  int decoded =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (decoded < 0) throw std::runtime_error("bare Base64 decoding failed");
  std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<std::size_t>(decoded) - padding);
  return out;
}

RecordingReporter::RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void RecordingReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
      times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
  }
  ConsoleReporter::ReportRuns(reports);
}

double RecordingReporter::median(const std::string& name) const {
  auto found = times_.find(name);
  if (found == times_.end() || found->second.empty()) return 0;
  std::vector<double> sorted = found->second;
  std::sort(sorted.begin(), sorted.end());
  std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double runFrameworkAgainstBare() {
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.median("BM_Framework") / reporter.median("BM_Bare");
}

int reportRatio(std::string_view name, double ratio, double bound) {
  std::printf("ratio %.*s %.3f\n", static_cast<int>(name.size()), name.data(), ratio);
  std::fflush(stdout);
  if (ratio > bound || !(ratio > 0)) {
    std::fprintf(stderr, "%.*s: ratio %.3f is above its bound %.2f\n", static_cast<int>(name.size()), name.data(),
                 ratio, bound);
    return 1;
  }
  return 0;
}

}  // namespace talvex::bench
