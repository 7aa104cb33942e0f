// PNG over libpng's simplified API, which reports errors through the png_image record (it never
// exits the process).
#include <png.h>

#include <cstring>

#include "platform/graphics/internal/codecs.h"

namespace platform::graphics::internal {

// Inputs shorter than the 8-byte PNG signature are refused before any byte is compared.
bool looksLikePng(const std::uint8_t* bytes, std::size_t size) { return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0; }

std::optional<RgbaBitmap> decodePng(const std::uint8_t* bytes, std::size_t size, DecodeLimits limits) {
  if (!looksLikePng(bytes, size)) return std::nullopt;
  png_image image;
  // The simplified API expects a zeroed record with only the version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Only the header is read here, so the size limits below are checked before any pixel buffer is
  // allocated.
  if (!png_image_begin_read_from_memory(&image, bytes, size)) return std::nullopt;
  if (!limits.admits(image.width, image.height)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Whatever the file's own colour type, libpng converts it to 8-bit RGBA on output.
  image.format = PNG_FORMAT_RGBA;
  RgbaBitmap bitmap;
  bitmap.width = static_cast<int>(image.width);
  bitmap.height = static_cast<int>(image.height);
  bitmap.pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed top to bottom, each width * 4 bytes long, which is the
  // layout UIImage expects.
  if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return bitmap;
}

std::optional<std::vector<std::uint8_t>> encodePng(RgbaPixels bitmap) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only measures how many bytes the PNG needs.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.pixels, 0, nullptr)) return std::nullopt;
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.pixels, 0, nullptr)) return std::nullopt;
  // The second call sets `size` to the bytes actually written, which the vector is trimmed to.
  out.resize(size);
  return out;
}

}  // namespace platform::graphics::internal
