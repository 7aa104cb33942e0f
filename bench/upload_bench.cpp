// upload: from a 12-megapixel PNG capture file in the documents folder to the finished encrypted
// body of the national-ID front upload (the upload use case reads the file, decodes it, re-encodes
// it as JPEG at quality 0.3 and Base64; the request's body map goes through the staging request
// adapter: JSON, AES-256-CBC, Base64), against the same steps called bare on libpng, libjpeg-turbo,
// nlohmann-json and OpenSSL, the two run pair by pair. Bound: 1.5 on the median of the pair ratios.
//
// It also prints the peak resident memory of the framework path over the size of the decoded
// picture (4 bytes a pixel), the highest of all framework runs. Bound: 3. Large blocks are given
// back to the system when freed (a fixed mmap threshold), so that each run's peak counts only what
// that run holds at once.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/config/internal_environment.h"
#include "TalvexFramework/networking/adapters/request_adapter.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/request/url_request_builder.h"
#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_request.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "bench_support.h"
#include "platform/foundation/file_url.h"
#include "platform/graphics/image.h"
#include "platform/reactive/just.h"

namespace {

using namespace talvex;

constexpr double kBound = 1.5;
constexpr double kMemoryBound = 3;
// 12 megapixels, as a phone camera takes them.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr std::size_t kDecodedBytes = std::size_t{kWidth} * kHeight * 4;

// ---- resident memory ---------------------------------------------------------------------------

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or 0 when it cannot be read.
std::size_t statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtoull(line.c_str() + prefix.size(), nullptr, 10) * 1024;
  }
  return 0;
}

// Sets the peak resident memory (VmHWM) back to the present resident memory.
bool resetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// The growth of resident memory over the present, at its peak while `work` runs.
template <typename Work>
std::size_t peakGrowth(Work&& work) {
  if (!resetPeakResident()) throw std::runtime_error("/proc/self/clear_refs cannot be written");
  const std::size_t before = statusBytes("VmRSS");
  std::forward<Work>(work)();
  const std::size_t peak = statusBytes("VmHWM");
  return peak > before ? peak - before : 0;
}

std::size_t g_frameworkPeak = 0;
std::size_t g_barePeak = 0;

// ---- the capture file --------------------------------------------------------------------------

// A photo-like picture: smooth light and shapes with sensor noise, so that neither PNG nor JPEG
// finds it unusually easy.
std::shared_ptr<const platform::graphics::UIImage> cameraPicture() {
  std::vector<std::uint8_t> pixels(kDecodedBytes);
  std::mt19937 noise(20240613);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      const bool card = x > 600 && x < 3400 && y > 700 && y < 2300;
      const bool photo = card && x > 800 && x < 1500 && y > 900 && y < 1900;
      const int base = card ? (photo ? 120 : 215) : 60 + (x + y) / 100;
      for (int c = 0; c < 3; ++c) {
        const int value = base + c * 9 + static_cast<int>(noise() % 9) - 4;
        p[c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
      }
      p[3] = 255;
    }
  }
  return platform::graphics::UIImage::make(kWidth, kHeight, std::move(pixels));
}

// The capture file as the capture wrapper stores it; its location as file-URL text.
const std::string& captureLocation() {
  static const std::string location = [] {
    auto picture = cameraPicture();
    auto stored = picture ? saveImage(*picture, kFrontImageFile) : std::nullopt;
    if (!stored) {
      std::fprintf(stderr, "upload: the capture file could not be written\n");
      std::exit(2);
    }
    return *stored;
  }();
  return location;
}

// ---- framework path ----------------------------------------------------------------------------

// The request pipeline's first half for the upload: the request built for the staging server and
// its body written by the staging adapter. Keeps the finished body.
class BodyOnlyRepository final : public NationalIdRepository {
 public:
  Reply<UploadNationalIdImageResponseModel> uploadFrontImage(const UploadDocumentRequestModel& requestModel) override {
    static const EncryptedRequestAdapter adapter;
    static const Endpoints endpoints =
        Endpoints::forEnvironment(InternalEnvironment::staging, ServerHosts{"127.0.0.1", ""});
    const auto description = NationalIdRequest::uploadFrontImage(requestModel);
    auto built = makeURLRequest(description, "bench-session-token", endpoints, "en");
    if (!built) throw std::runtime_error("the upload request could not be built");
    auto shaped = adapter.adapt(std::move(*built), description.parameters(), description.isMultipart(),
                                description.isEncodable());
    if (!shaped || !shaped->httpBody) throw std::runtime_error("the adapter made no body");
    body = std::move(*shaped->httpBody);
    return platform::reactive::Just(UploadNationalIdImageResponseModel{}).eraseToAnyPublisher();
  }
  Reply<bool> approveFrontImage(const ApproveFrontNationalIdRequestModel&) override { return unused<bool>(); }
  Reply<UploadNationalIdImageResponseModel> uploadBackImage(const UploadDocumentRequestModel&) override {
    return unused<UploadNationalIdImageResponseModel>();
  }
  Reply<SelectPersonalConfirmationResponseModel> selectPersonalConfirmation(
      const SelectNationalIdRequestModel&) override {
    return unused<SelectPersonalConfirmationResponseModel>();
  }
  Reply<bool> approveBackImage() override { return unused<bool>(); }

  platform::foundation::Data body;

 private:
  template <typename T>
  static Reply<T> unused() {
    throw std::runtime_error("the benchmark sends only the front upload");
  }
};

bench::Measured frameworkUnit() {
  auto repository = std::make_shared<BodyOnlyRepository>();
  UploadNationalIdFrontImageUseCase useCase(repository);
  const UploadNationalIdFrontImageUseCaseParams params{.customerId = std::nullopt, .image = captureLocation()};
  bench::Measured measured;
  const std::size_t peak = peakGrowth([&] { measured = bench::measure([&] { (void)useCase.execute(params); }); });
  g_frameworkPeak = std::max(g_frameworkPeak, peak);
  // A body holds far more than the image's bytes would if the picture had not been read.
  if (repository->body.size() < 4096) throw std::runtime_error("the framework body holds no picture");
  benchmark::DoNotOptimize(repository->body);
  return measured;
}

// ---- bare path ---------------------------------------------------------------------------------

std::vector<std::uint8_t> readWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw std::runtime_error("bare read failed");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.tellg()));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    throw std::runtime_error("bare read failed");
  }
  return bytes;
}

struct Decoded {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<std::uint8_t> pixels;
};

Decoded barePngDecode(const std::vector<std::uint8_t>& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error("bare PNG failed");
  image.format = PNG_FORMAT_RGBA;
  Decoded decoded{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("bare PNG failed");
  }
  return decoded;
}

// libjpeg-turbo at quality 30 from the RGBA rows (the default error handler: the input is known good).
std::vector<std::uint8_t> bareJpegEncode(const Decoded& picture) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 30, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(picture.pixels.data() + std::size_t{info.next_scanline} * picture.width * 4);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> jpeg(buffer, buffer + length);
  std::free(buffer);
  return jpeg;
}

bench::Measured bareUnit() {
  static const std::vector<std::uint8_t> key = bench::benchKeyBytes();
  const std::string path = platform::foundation::pathFromFileURL(captureLocation())->string();
  std::string body;
  bench::Measured measured;
  const std::size_t peak = peakGrowth([&] {
    measured = bench::measure([&] {
      std::string image;
      {
        std::vector<std::uint8_t> jpeg;
        {
          const Decoded picture = barePngDecode(readWhole(path));
          jpeg = bareJpegEncode(picture);
        }
        image = bench::bareBase64Encode(jpeg);
      }
      const std::string json = nlohmann::json{{"image", std::move(image)}}.dump();
      body = nlohmann::json{{"data", bench::bareBase64Encode(bench::bareEncrypt(json, key))}}.dump();
    });
  });
  g_barePeak = std::max(g_barePeak, peak);
  benchmark::DoNotOptimize(body);
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  bench::setUpEnvironment();
  bench::initialize(&argc, argv);
  // Every block of 128 KiB or more is mapped on its own and unmapped when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  (void)captureLocation();
  const int timeCode =
      bench::reportRatio("upload", bench::runPairs(frameworkUnit, bareUnit, {.pairs = 15, .shortPairs = 1}), kBound);

  const double memoryRatio = static_cast<double>(g_frameworkPeak) / static_cast<double>(kDecodedBytes);
  std::printf("upload_memory: peak resident growth %.1f MB framework, %.1f MB bare; decoded picture %.1f MB\n",
              static_cast<double>(g_frameworkPeak) / 1e6, static_cast<double>(g_barePeak) / 1e6,
              static_cast<double>(kDecodedBytes) / 1e6);
  std::printf("ratio upload_memory %.3f\n", memoryRatio);
  std::fflush(stdout);
  int memoryCode = 0;
  if (!(memoryRatio > 0)) {
    std::fprintf(stderr, "upload_memory: no peak was measured\n");
    memoryCode = 1;
  } else if (bench::shortRun()) {
    std::printf("upload_memory: short run, bound %.2f not checked\n", kMemoryBound);
  } else if (memoryRatio > kMemoryBound) {
    std::fprintf(stderr, "upload_memory: ratio %.3f is above its bound %.2f\n", memoryRatio, kMemoryBound);
    memoryCode = 1;
  }
  return timeCode != 0 ? timeCode : memoryCode;
}
