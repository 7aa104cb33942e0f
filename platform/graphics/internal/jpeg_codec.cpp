// JPEG over libjpeg(-turbo). The library's default error handler exits the process; ours jumps
// back to the call instead, so corrupt or truncated input only fails the call.
//
// A progressive JPEG may hold any number of scans, each a pass over the whole picture: a few
// megabytes of identical scans keep libjpeg busy for minutes. As libjpeg-turbo's own tools do, a
// progress monitor stops the decode at the first scan past kMaxJpegScans.
//
// Between setjmp and a possible longjmp only trivially destructible locals are created, and the
// vectors touched there were constructed before setjmp, so no destructor is skipped.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "platform/graphics/internal/codecs.h"

namespace platform::graphics::internal {
namespace {

struct JumpingErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

// Other warnings are not printed; the decoder goes on as libjpeg does.
void stayQuiet(j_common_ptr) {}

void limitScans(j_common_ptr info) {
  if (!info->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > static_cast<int>(kMaxJpegScans)) {
    info->err->error_exit(info);
  }
}

// Data that ends early is only a warning to libjpeg, which fills the missing rows with grey; here
// it fails the decode like any cut file.
void failOnEarlyEnd(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jumpOnError(info);
}

}  // namespace

bool looksLikeJpeg(const std::uint8_t* bytes, std::size_t size) {
  return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<RgbaBitmap> decodeJpeg(const std::uint8_t* bytes, std::size_t size, DecodeLimits limits) {
  if (!looksLikeJpeg(bytes, size)) return std::nullopt;
  RgbaBitmap bitmap;
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpOnError;
  errors.base.output_message = stayQuiet;
  errors.base.emit_message = failOnEarlyEnd;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = limitScans;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !limits.admits(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  bitmap.width = static_cast<int>(info.output_width);
  bitmap.height = static_cast<int>(info.output_height);
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = bitmap.pixels.data() + static_cast<std::size_t>(info.output_scanline) * bitmap.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return bitmap;
}

std::optional<std::vector<std::uint8_t>> encodeJpeg(RgbaPixels bitmap, int quality) {
  jpeg_compress_struct info;
  JumpingErrorManager errors;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpOnError;
  errors.base.output_message = stayQuiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = static_cast<JDIMENSION>(bitmap.width);
  info.image_height = static_cast<JDIMENSION>(bitmap.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(bitmap.pixels + static_cast<std::size_t>(info.next_scanline) * bitmap.width * 4);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + length);
  std::free(buffer);
  return out;
}

}  // namespace platform::graphics::internal
