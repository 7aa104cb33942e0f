/*
 * Holds the benchmarks' shared set-up and measurement. runPairs registers one Google Benchmark
 * whose body alternates framework and bare units, filling per-pair ratios into locals it captures
 * by reference; once RunSpecifiedBenchmarks returns, those locals become the PairResult that
 * reportRatio prints and turns into an exit code. g_shortRun, set by initialize, shortens runPairs
 * and lifts reportRatio's bound.
 */
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "platform/dispatch/hand_offs.h"

namespace talvex::bench {

namespace {

// Set by setUpEnvironment and read by removeAppHome at exit; empty when setUpEnvironment never
// ran.
std::filesystem::path g_appHome;
bool g_shortRun = false;

void removeAppHome() {
  std::error_code ec;
  // The error_code overload keeps a failed removal at exit from throwing.
  if (!g_appHome.empty()) std::filesystem::remove_all(g_appHome, ec);
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::vector<std::uint8_t> crypt(const std::uint8_t* input, std::size_t size, const std::vector<std::uint8_t>& key,
                                bool encrypt) {
  static const unsigned char iv[16] = {};
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
  // CBC with padding adds at most one 16-byte block, so size + 16 always holds the output; it is
  // then cut to what update and final wrote, e.g. 20 plain bytes give 32.
  std::vector<std::uint8_t> out(size + 16);
  int written = 0;
  int tail = 0;
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(ctx.get(), out.data(), &written, input, static_cast<int>(size)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    // A decryption whose padding does not check out fails in EVP_CipherFinal_ex and ends up here;
    // runPairs catches this std::runtime_error from a unit and ends the run with an error.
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
  // Overwrite flag 0: a TALVEX_BUNDLE_DIR the caller already set is kept, while the home and key
  // are always replaced.
  setenv("TALVEX_BUNDLE_DIR", TALVEX_BENCH_BUNDLE_DIR, 0);
  setenv("TALVEX_CIPHER_KEY", kBenchCipherKey, 1);
}

void initialize(int* argc, char** argv) {
  int kept = 1;
  // Removes every "--short" and shifts the rest down, e.g. prog --short --benchmark_repetitions=2
  // leaves argc 2 before Google Benchmark sees the options.
  for (int i = 1; i < *argc; ++i) {
    if (std::string_view(argv[i]) == "--short") {
      g_shortRun = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  *argc = kept;
  argv[kept] = nullptr;
  benchmark::Initialize(argc, argv);
}

bool shortRun() { return g_shortRun; }

std::uint64_t threadHandOffsSoFar() { return platform::dispatch::threadHandOffs(); }

std::vector<std::uint8_t> benchKeyBytes() {
  std::vector<std::uint8_t> key;
  // Each character is followed by a zero byte, its UTF-16LE form for ASCII text.
  for (const char* c = kBenchCipherKey; *c != '\0'; ++c) {
    key.push_back(static_cast<std::uint8_t>(*c));
    key.push_back(0);
  }
  return key;
}

std::string randomBytes(std::size_t size) {
  // A fixed seed gives the same bytes on every call and run, so both sides of a pair and every run
  // work on the same input.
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
  // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
  // writes: 5 bytes give 8 characters in a buffer of 9, cut back to 8.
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
  // EVP_DecodeBlock also counts the bytes the '=' padding stands for, so they are subtracted:
  // "QUI=" decodes as 3 bytes, of which 2 are kept.
  std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<std::size_t>(decoded) - padding);
  return out;
}

namespace {

double median(std::vector<double> values) {
  // An empty list gives 0, which reportRatio treats as a failed run; an even count averages the
  // two middle values, e.g. 1, 2, 3, 4 give 2.5.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

PairResult runPairs(Unit framework, Unit bare, PairOptions options, std::vector<Unit> further) {
  if (g_shortRun) {
    // std::min only lowers the counts, so a program asking for fewer pairs keeps its own.
    options.pairs = std::min(options.pairs, options.shortPairs);
    options.warmUps = std::min(options.warmUps, 1);
  }
  PairResult result;
  std::vector<double> ratios;
  std::vector<double> frameworkFirst;
  std::vector<double> bareFirst;
  std::vector<std::vector<double>> furtherRatios(further.size());
  std::uint64_t frameworkHandOffs = 0;
  std::uint64_t bareHandOffs = 0;
  int measured = 0;

  // Runs one unit and adds its hand-offs to `tally`.
  auto run = [](const Unit& unit, std::uint64_t& tally) {
    const Measured measured = unit();
    tally += measured.handOffs;
    return std::chrono::duration<double>(measured.time).count();
  };

  // The lambda captures the locals above by reference and runs inside RunSpecifiedBenchmarks
  // below; a --benchmark_filter that excludes BM_Pairs leaves them empty.
  benchmark::RegisterBenchmark(
      "BM_Pairs",
      [&](benchmark::State& state) {
        try {
          std::uint64_t ignored = 0;
          // Warm-up pairs run before the timed loop and add to a throwaway tally, so they count in
          // no figure.
          for (int i = 0; i < options.warmUps; ++i) {
            run(framework, ignored);
            run(bare, ignored);
            for (const Unit& unit : further) run(unit, ignored);
          }
          double frameworkTotal = 0;
          double bareTotal = 0;
          for (auto _ : state) {
            double frameworkTime = 0;
            double bareTime = 0;
            std::vector<double> furtherTimes(further.size());
            std::uint64_t furtherHandOffs = 0;
            // measured counts pairs across the whole run, so pair 0 runs the framework first and
            // the order flips on each pair after it.
            if (measured % 2 == 0) {
              frameworkTime = run(framework, frameworkHandOffs);
              bareTime = run(bare, bareHandOffs);
              for (std::size_t i = 0; i < further.size(); ++i) furtherTimes[i] = run(further[i], furtherHandOffs);
            } else {
              for (std::size_t i = further.size(); i-- > 0;) furtherTimes[i] = run(further[i], furtherHandOffs);
              bareTime = run(bare, bareHandOffs);
              frameworkTime = run(framework, frameworkHandOffs);
            }
            for (std::size_t i = 0; i < further.size(); ++i)
              furtherRatios[i].push_back(frameworkTime / furtherTimes[i]);
            ratios.push_back(frameworkTime / bareTime);
            (measured % 2 == 0 ? frameworkFirst : bareFirst).push_back(ratios.back());
            ++measured;
            frameworkTotal += frameworkTime;
            bareTotal += bareTime;
            // With UseManualTime, the pair's framework plus bare time is what Google Benchmark
            // reports per iteration; further units are left out.
            state.SetIterationTime(frameworkTime + bareTime);
          }
          state.counters["framework_ms"] = benchmark::Counter(frameworkTotal * 1e3, benchmark::Counter::kAvgIterations);
          state.counters["bare_ms"] = benchmark::Counter(bareTotal * 1e3, benchmark::Counter::kAvgIterations);
          state.counters["median_ratio"] = median(ratios);
        } catch (const std::runtime_error& failure) {
          state.SkipWithError(failure.what());
          // Clearing the ratios makes runPairs return a zero result; exceptions other than
          // std::runtime_error are not caught here.
          ratios.clear();
        }
      })
      ->Iterations(options.pairs)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);

  benchmark::ConsoleReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                            : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  if (ratios.empty()) return result;
  result.ratio = median(ratios);
  result.lowestRatio = *std::min_element(ratios.begin(), ratios.end());
  result.highestRatio = *std::max_element(ratios.begin(), ratios.end());
  result.frameworkFirstRatio = median(frameworkFirst);
  result.bareFirstRatio = median(bareFirst);
  for (const auto& furtherRatio : furtherRatios) result.furtherRatios.push_back(median(furtherRatio));
  // An operationsPerUnit below 1 counts as one operation; e.g. 21 pairs of 4 operations are 84, so
  // 168 framework hand-offs give 2.0.
  const double operations = static_cast<double>(measured) * std::max(1, options.operationsPerUnit);
  result.frameworkHandOffs = static_cast<double>(frameworkHandOffs) / operations;
  result.bareHandOffs = static_cast<double>(bareHandOffs) / operations;
  return result;
}

int reportRatio(std::string_view name, const PairResult& result, double bound) {
  const int nameLength = static_cast<int>(name.size());
  std::printf(
      "%.*s: pair ratios %.3f to %.3f (median %.3f with the framework unit first, %.3f with it second); "
      "hand-offs between threads per operation: framework %.2f, bare %.2f\n",
      nameLength, name.data(), result.lowestRatio, result.highestRatio, result.frameworkFirstRatio,
      result.bareFirstRatio, result.frameworkHandOffs, result.bareHandOffs);
  std::printf("ratio %.*s %.3f hand-offs %.4g\n", nameLength, name.data(), result.ratio, result.frameworkHandOffs);
  if (g_shortRun) {
    std::printf("%.*s: short run, bound %.2f not checked\n", nameLength, name.data(), bound);
  }
  std::fflush(stdout);
  // Catches a zero ratio from a failed or empty run, and NaN as well, which no comparison holds
  // for.
  if (!(result.ratio > 0)) {
    std::fprintf(stderr, "%.*s: the run failed\n", nameLength, name.data());
    return 1;
  }
  if (result.ratio > bound && !g_shortRun) {
    std::fprintf(stderr, "%.*s: ratio %.3f is above its bound %.2f\n", nameLength, name.data(), result.ratio, bound);
    return 1;
  }
  return 0;
}

}  // namespace talvex::bench
