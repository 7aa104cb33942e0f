// What every benchmark program shares: its own app home and cipher key, a reporter that keeps the
// measured times, the bare OpenSSL calls the baselines are made of, and the closing ratio line.
#ifndef BENCH_BENCH_SUPPORT_H_
#define BENCH_BENCH_SUPPORT_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

namespace talvex::bench {

// 16 characters: its UTF-16LE bytes are the benchmarks' AES-256 key.
inline constexpr const char* kBenchCipherKey = "BenchCipherKey16";

// Gives the process a temporary app home (removed at exit), the source resources folder as the
// framework bundle and the benchmarks' key. Call first in main, before any framework call.
void setUpEnvironment();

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

// Console output as usual, and the real time per iteration of every run (not of the aggregates),
// by benchmark name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that the closing ratio line starts its line in a log.
  RecordingReporter();
  void ReportRuns(const std::vector<Run>& reports) override;
  // The median of the recorded times of `name` (0 when there are none).
  double median(const std::string& name) const;

 private:
  std::map<std::string, std::vector<double>> times_;
};

// Runs the registered benchmarks, shuts the library down and gives the median time of
// BM_Framework over that of BM_Bare.
double runFrameworkAgainstBare();

// Prints "ratio <name> <value>" and gives the exit code: 0 within the bound, 1 above it.
int reportRatio(std::string_view name, double ratio, double bound);

}  // namespace talvex::bench

#endif  // BENCH_BENCH_SUPPORT_H_
