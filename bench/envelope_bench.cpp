// envelope: the encrypted body of a request whose JSON holds a 1 MB Base64 image, built by the
// staging request adapter, against bare AES-256-CBC plus Base64 of the same JSON bytes.
// Bound: 1.5.
#include <optional>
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

void BM_Framework(benchmark::State& state) {
  const EncryptedRequestAdapter adapter;
  platform::net::URLRequest request(
      *platform::net::URL::fromString("http://127.0.0.1:7400/SecureOnBoarding/api/v1/Document/Upload"));
  request.httpMethod = "POST";
  const RequestParameters parameters = uploadBody();
  for (auto _ : state) {
    std::optional<platform::net::URLRequest> shaped = adapter.adapt(request, parameters, false, false);
    if (!shaped || !shaped->httpBody) state.SkipWithError("the adapter made no body");
    benchmark::DoNotOptimize(shaped);
  }
}

void BM_Bare(benchmark::State& state) {
  const std::string json = *serializeParameters(uploadBody());
  const std::vector<std::uint8_t> key = bench::benchKeyBytes();
  for (auto _ : state) {
    std::string body = bench::bareBase64Encode(bench::bareEncrypt(json, key));
    benchmark::DoNotOptimize(body);
  }
}

BENCHMARK(BM_Framework)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::setUpEnvironment();
  benchmark::Initialize(&argc, argv);
  return bench::reportRatio("envelope", bench::runFrameworkAgainstBare(), kBound);
}
