// What every benchmark program shares: its own app home and cipher key, the bare OpenSSL calls the
// baselines are made of, the interleaved runs of framework and bare work, and the closing ratio line.
#ifndef BENCH_BENCH_SUPPORT_H_
#define BENCH_BENCH_SUPPORT_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex::bench {

// 16 characters: its UTF-16LE bytes are the benchmarks' AES-256 key.
inline constexpr const char* kBenchCipherKey = "BenchCipherKey16";

// Takes the options of a benchmark program: Google Benchmark's, and "--short", a quick run for the
// CI logs (a few pairs, and the ratio is printed without being held to its bound). Call in main,
// after setUpEnvironment().
void initialize(int* argc, char** argv);

// Whether this is a "--short" run.
bool shortRun();

// Gives the process a temporary app home (removed at exit), the source resources folder as the
// framework bundle and the benchmarks' key. Call first in main, before any framework call.
void setUpEnvironment();

// platform::dispatch::threadHandOffs(), for measure().
std::uint64_t threadHandOffsSoFar();

// The 32 key bytes of kBenchCipherKey.
std::vector<std::uint8_t> benchKeyBytes();

// `size` bytes that do not repeat in any short period.
std::string randomBytes(std::size_t size);

// Bare OpenSSL: AES-256-CBC with PKCS#7 padding and the all-zero vector, and Base64 without line
// breaks. One new cipher context per call, as a caller of EVP would write it.
std::vector<std::uint8_t> bareEncrypt(std::string_view plain, const std::vector<std::uint8_t>& key);
std::string bareDecrypt(const std::vector<std::uint8_t>& cipher, const std::vector<std::uint8_t>& key);
std::string bareBase64Encode(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> bareBase64Decode(std::string_view text);

// What one unit of work measured: its real time, and the hand-offs between threads
// (platform/dispatch/hand_offs.h) made meanwhile.
struct Measured {
  std::chrono::nanoseconds time{};
  std::uint64_t handOffs = 0;
};

// One unit of work of one side of a pair. It measures the part that counts with measure(), so that a
// unit may leave its own preparation and clean-up out of the figures.
using Unit = std::function<Measured()>;

// Runs `work` and measures it.
template <typename Work>
Measured measure(Work&& work) {
  const std::uint64_t handOffsBefore = threadHandOffsSoFar();
  const auto start = std::chrono::steady_clock::now();
  std::forward<Work>(work)();
  const auto time = std::chrono::steady_clock::now() - start;
  return Measured{time, threadHandOffsSoFar() - handOffsBefore};
}

struct PairOptions {
  // Measured pairs; odd, so that the median is one pair's ratio.
  int pairs = 21;
  // Pairs run first and left out (caches, connections, first-use set-up).
  int warmUps = 2;
  // How many requests (or other operations) one framework unit holds, for the hand-offs per operation.
  int operationsPerUnit = 1;
  // Measured pairs of a short run (after one warm-up pair).
  int shortPairs = 3;
};

struct PairResult {
  // The median of the pairs' framework time over bare time.
  double ratio = 0;
  double lowestRatio = 0;
  double highestRatio = 0;
  // The medians of the pairs whose framework unit ran first, and of those whose bare unit did (the
  // framework unit then right after a bare one): a gap between them is a cost of the order.
  double frameworkFirstRatio = 0;
  double bareFirstRatio = 0;
  // Hand-offs between threads per operation of each side, over the measured parts.
  double frameworkHandOffs = 0;
  double bareHandOffs = 0;
  // For each further bare unit given to runPairs, the median of the framework's time over its time.
  std::vector<double> furtherRatios;
};

// Runs framework and bare units interleaved, pair by pair (which side goes first alternates from
// pair to pair), as the Google Benchmark "BM_Pairs" with the pair's time as its manual time, and
// gives the median of the pair ratios: a machine that gets busier or quieter during the run moves
// both sides of a pair alike, so the figure means the same on a noisy machine. A short run measures
// `shortPairs` pairs after one warm-up pair. A unit that throws
// std::runtime_error ends the run with an error (ratio 0).
//
// `further` bare units, if any, are measured in each pair as well, for information: a pair then
// runs the framework unit, the bare one and the further ones in this order, or in the reverse order
// (alternating), so that the framework unit is next to the bare one either way.
PairResult runPairs(Unit framework, Unit bare, PairOptions options = {}, std::vector<Unit> further = {});

// Prints "ratio <name> <value> hand-offs <count>" (the framework's hand-offs per operation) after a
// line with the spread of the pair ratios, and gives the exit code: 0 within the bound, 1 above it
// or when the run failed. A short run is held to no bound: it fails only when the run failed.
int reportRatio(std::string_view name, const PairResult& result, double bound);

}  // namespace talvex::bench

#endif  // BENCH_BENCH_SUPPORT_H_
