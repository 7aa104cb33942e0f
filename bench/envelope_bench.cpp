// envelope: the encrypted body of a request whose JSON holds a 1 MB Base64 image, built by the
// staging request adapter, against bare AES-256-CBC plus Base64 of the same JSON bytes, the two
// run pair by pair. Bound: 1.5 on the median of the pair ratios.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "TalvexFramework/networking/adapters/request_adapter.h"
#include "TalvexFramework/networking/request/internal/parameter_value_json.h"
#include "bench_support.h"
#include "platform/foundation/base64.h"
#include "platform/net/url.h"

namespace {

using namespace talvex;

constexpr double kBound = 1.5;
// 768 KiB of image bytes: 1 MiB of Base64 text.
constexpr std::size_t kImageBytes = 768 * 1024;

Parameters uploadBody() {
  static const std::string image = platform::foundation::base64Encoded(bench::randomBytes(kImageBytes));
  return Parameters{{"image", image}, {"documentType", 4}, {"side", "front"}, {"requestId", "bench-request-1"}};
}

bench::Measured frameworkUnit() {
  static const EncryptedRequestAdapter adapter;
  static const platform::net::URLRequest request = [] {
    platform::net::URLRequest r(
        *platform::net::URL::fromString("http://127.0.0.1:7400/SecureOnBoarding/api/v1/Document/Upload"));
    r.httpMethod = "POST";
    return r;
  }();
  static const RequestParameters parameters = uploadBody();
  std::optional<platform::net::URLRequest> shaped;
  const bench::Measured measured = bench::measure([&] { shaped = adapter.adapt(request, parameters, false, false); });
  if (!shaped || !shaped->httpBody) throw std::runtime_error("the adapter made no body");
  benchmark::DoNotOptimize(shaped);
  return measured;
}

bench::Measured bareUnit() {
  static const std::string json = *serializeParameters(uploadBody());
  static const std::vector<std::uint8_t> key = bench::benchKeyBytes();
  std::string body;
  const bench::Measured measured =
      bench::measure([&] { body = bench::bareBase64Encode(bench::bareEncrypt(json, key)); });
  benchmark::DoNotOptimize(body);
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  bench::setUpEnvironment();
  bench::initialize(&argc, argv);
  return bench::reportRatio("envelope", bench::runPairs(frameworkUnit, bareUnit, {.pairs = 31}), kBound);
}
