// PNG and JPEG codecs behind UIImage. Each returns nullopt on any failure and never exits.
#ifndef PLATFORM_GRAPHICS_INTERNAL_CODECS_H_
#define PLATFORM_GRAPHICS_INTERNAL_CODECS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::graphics::internal {

struct RgbaBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// The pixels of an image being encoded, read where they are (an encoder never copies the bitmap).
struct RgbaPixels {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;  // width * height * 4
};

// Bitmaps larger than this many pixels are refused when decoding (a corrupt header must not
// make the decoder allocate gigabytes).
inline constexpr std::size_t kMaxDecodedPixels = std::size_t{1} << 26;

// Progressive JPEGs with more scans than this are refused when decoding: encoders write about ten,
// and each scan is one more pass over the whole picture.
inline constexpr std::size_t kMaxJpegScans = 100;

bool looksLikePng(const std::uint8_t* bytes, std::size_t size);
bool looksLikeJpeg(const std::uint8_t* bytes, std::size_t size);

// Limits of one decode, read from the header before any pixel is: a bitmap wider or taller than
// these (0: no limit on that side) is refused, as is one above kMaxDecodedPixels.
struct DecodeLimits {
  unsigned maxWidth = 0;
  unsigned maxHeight = 0;

  bool admits(std::size_t width, std::size_t height) const {
    return width > 0 && height > 0 && width * height <= kMaxDecodedPixels && (maxWidth == 0 || width <= maxWidth) &&
           (maxHeight == 0 || height <= maxHeight);
  }
};

std::optional<RgbaBitmap> decodePng(const std::uint8_t* bytes, std::size_t size, DecodeLimits limits = {});
std::optional<std::vector<std::uint8_t>> encodePng(RgbaPixels bitmap);

std::optional<RgbaBitmap> decodeJpeg(const std::uint8_t* bytes, std::size_t size, DecodeLimits limits = {});
// `quality` in 0...100.
std::optional<std::vector<std::uint8_t>> encodeJpeg(RgbaPixels bitmap, int quality);

}  // namespace platform::graphics::internal

#endif  // PLATFORM_GRAPHICS_INTERNAL_CODECS_H_
