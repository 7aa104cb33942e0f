// reply: a 1 MB encrypted reply unwrapped from its {"Data": ...} envelope, decrypted and decoded
// into its record by the staging response adapter and the pipeline's decode step, against bare
// Base64 decoding, AES-256-CBC decryption and JSON parsing of the same bytes, the two run pair by
// pair. Bound: 1.5 on the median of the pair ratios.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "bench_support.h"
#include "platform/foundation/base64.h"

namespace {

using namespace talvex;

constexpr double kBound = 1.5;
// 768 KiB of document bytes: a plain reply of about 1 MiB, an envelope of about 1.4 MiB.
constexpr std::size_t kDocumentBytes = 768 * 1024;

// The record's text, the plain reply, its Base64 cipher text and the envelope that carries it.
struct Reply {
  std::string value;
  std::string plain;
  std::string cipherText;
  std::string envelope;
};

const Reply& reply() {
  static const Reply made = [] {
    Reply r;
    r.value = platform::foundation::base64Encoded(bench::randomBytes(kDocumentBytes));
    r.plain = nlohmann::json{{"value", r.value}}.dump();
    r.cipherText = bench::bareBase64Encode(bench::bareEncrypt(r.plain, bench::benchKeyBytes()));
    r.envelope = nlohmann::json{{"Data", r.cipherText}}.dump();
    return r;
  }();
  return made;
}

bench::Measured frameworkUnit() {
  static const EncryptedResponseAdapter adapter;
  const std::string& body = reply().envelope;
  std::optional<StringValueResponseModel> record;
  const bench::Measured measured = bench::measure([&] {
    std::optional<platform::foundation::Data> plain = adapter.adapt(body, false);
    if (!plain) throw std::runtime_error("the reply did not open");
    auto decoded = decodeReply<StringValueResponseModel>(
        std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
    if (decoded) record = std::move(*decoded);
  });
  if (!record || record->value.size() != reply().value.size()) throw std::runtime_error("the reply did not decode");
  benchmark::DoNotOptimize(record);
  return measured;
}

bench::Measured bareUnit() {
  const std::string& cipherText = reply().cipherText;
  static const std::vector<std::uint8_t> key = bench::benchKeyBytes();
  std::string value;
  const bench::Measured measured = bench::measure([&] {
    std::string plain = bench::bareDecrypt(bench::bareBase64Decode(cipherText), key);
    nlohmann::json parsed = nlohmann::json::parse(plain);
    value = parsed.at("value").get<std::string>();
  });
  benchmark::DoNotOptimize(value);
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  bench::setUpEnvironment();
  bench::initialize(&argc, argv);
  return bench::reportRatio("reply", bench::runPairs(frameworkUnit, bareUnit, {.pairs = 31}), kBound);
}
