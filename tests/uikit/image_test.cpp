/*
 * Tests the image type's PNG and JPEG encoding and decoding, its refusal of bad or hostile bytes,
 * and its lookup of bundle resources by name. Two helpers build RGBA buffers of four bytes per
 * pixel, row by row, and UIImage::make wraps each buffer. Most tests encode with pngData or
 * jpegData, feed the bytes back through fromData, and compare size, scale and pixels. A decode
 * failure is expected to come back as a null pointer. The bundle tests write PNG files into a
 * temporary folder named after the process, load them through named, and remove the folder at the
 * end.
 */
#include "platform/graphics/image.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include "platform/foundation/bundle.h"
#include "platform/foundation/file_manager.h"

namespace platform::graphics {
namespace {

// A 4x3 gradient with varying alpha, so channel order and row order both show.
std::shared_ptr<const UIImage> gradient(int width = 4, int height = 3) {
  // Each pixel is R = 60x, G = 100y, B = 200 - 10x and A = 255 - 50y. For the default 4x3 the far
  // corner (3,2) is 180, 200, 170, 155, so every value fits a byte. The larger sizes used below go
  // past 255 or below 0, and the cast wraps them modulo 256, which still gives a varied picture.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100),
                                   static_cast<std::uint8_t>(200 - x * 10), static_cast<std::uint8_t>(255 - y * 50)});
    }
  }
  return UIImage::make(width, height, std::move(pixels));
}

std::shared_ptr<const UIImage> solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> pixels;
  // Alpha is always 255, so the JPEG test can expect full opacity after decoding, since JPEG
  // stores no alpha.
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  return UIImage::make(width, height, std::move(pixels));
}

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  auto image = gradient();
  auto png = image->pngData();
  ASSERT_TRUE(png);
  auto decoded = UIImage::fromData(*png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 4);
  EXPECT_EQ(decoded->pixelHeight(), 3);
  EXPECT_EQ(decoded->scale(), 1);
  // PNG is lossless, so the whole byte vector must match exactly, alpha included.
  EXPECT_EQ(decoded->pixels(), image->pixels());
}

TEST(ImageTest, JpegRoundTripKeepsSizeAndApproximateColourAndQualityShrinksOutput) {
  auto image = solid(64, 48, 200, 40, 90);
  auto low = image->jpegData(0.3);
  auto high = image->jpegData(1.0);
  ASSERT_TRUE(low && high);
  // Even a flat colour must give more bytes at quality 1.0 than at 0.3.
  EXPECT_LT(low->size(), high->size());
  auto decoded = UIImage::fromData(*low);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), (CGSize{64, 48}));
  const auto& p = decoded->pixels();
  // A tolerance of 8 allows for colour conversion and quantisation at quality 0.3; alpha must
  // still come back as exactly 255.
  EXPECT_NEAR(p[0], 200, 8);
  EXPECT_NEAR(p[1], 40, 8);
  EXPECT_NEAR(p[2], 90, 8);
  EXPECT_EQ(p[3], 255);
}

TEST(ImageTest, UndecodableBytesGiveNullNeverACrash) {
  // These 32x32 encodings are the source of every cut and damaged case below.
  auto png = *gradient(32, 32)->pngData();
  auto jpeg = *solid(32, 32, 1, 2, 3)->jpegData(0.3);
  auto corrupt = jpeg;
  // XOR flips bits in every seventh byte from offset 20 on. The first 20 bytes, start marker
  // included, stay intact, so the file still opens as a JPEG with damaged data after that.
  for (std::size_t i = 20; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5A;
  auto corruptPng = png;
  // Byte 40 lies past the 8-byte signature, inside the chunks, so the stream starts well-formed
  // and is damaged further on.
  corruptPng[40] ^= 0xFF;
  // The 8-byte prefix is exactly the PNG signature, and the 3-byte JPEG prefix is the two-byte
  // start marker plus one byte. Each case must come back null.
  const std::vector<std::pair<const char*, foundation::Data>> cases = {
      {"empty", {}},
      {"text", foundation::dataFromText("not an image")},
      {"png signature only", foundation::Data(png.begin(), png.begin() + 8)},
      {"png cut in half", foundation::Data(png.begin(), png.begin() + png.size() / 2)},
      {"png with a corrupt chunk", corruptPng},
      {"jpeg marker only", foundation::Data(jpeg.begin(), jpeg.begin() + 3)},
      {"jpeg cut inside its header", foundation::Data(jpeg.begin(), jpeg.begin() + 40)},
  };
  // The case name is streamed into the failure message so a failing case can be identified.
  for (const auto& [name, bytes] : cases) EXPECT_EQ(UIImage::fromData(bytes), nullptr) << name;
  // A JPEG with scrambled entropy data decodes as far as it can; it must not crash.
  (void)UIImage::fromData(corrupt);
}

// libjpeg only warns of data that ends early and fills the rest with grey: a cut JPEG is refused
// like a cut PNG, whether its picture data is all gone or partly there.
TEST(ImageTest, AJpegWhoseDataEndsEarlyIsRefused) {
  // At quality 0.9 a 256x192 picture has enough entropy-coded data that a cut at 40 percent lands
  // inside it.
  auto jpeg = *gradient(256, 192)->jpegData(0.9);
  ASSERT_TRUE(UIImage::fromData(jpeg));
  // The end of the start-of-scan segment (FF DA and its length): the headers end there.
  std::size_t scan = 2;
  while (scan + 4 < jpeg.size() && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA)) ++scan;
  // Stops the test if no FF DA is found before the last four bytes, so the two length bytes read
  // next are in range.
  ASSERT_LT(scan + 4, jpeg.size());
  // The two bytes after FF DA are a big-endian length that counts themselves. For example, a
  // marker at 600 with length 12 gives 600 + 2 + 12 = 614, the first byte of picture data.
  const std::size_t headers = scan + 2 + (jpeg[scan + 2] << 8 | jpeg[scan + 3]);
  // Three cuts: right where picture data begins, about 40 percent into the file, and one that
  // drops only the last two bytes, the end marker.
  for (std::size_t length : {headers, jpeg.size() * 4 / 10, jpeg.size() - 2}) {
    EXPECT_EQ(UIImage::fromData(foundation::Data(jpeg.begin(), jpeg.begin() + length)), nullptr) << length;
  }
}

// A progressive JPEG of a 64x64 colour picture written by libjpeg with its own scan script: the
// standard script (about ten scans) or one scan per coefficient and component (190 scans).
std::vector<std::uint8_t> progressiveJpeg(bool scanPerCoefficient) {
  // With libjpeg's standard error manager, a fatal error ends the process instead of returning
  // here.
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  // jpeg_mem_dest allocates and grows buffer itself and sets length when compression finishes. The
  // bytes are copied out and the buffer is released with free below.
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = 64;
  info.image_height = 64;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults chooses its settings from in_color_space, so it must come after that field
  // is set. It also resets the scan script, so the script must be assigned after it.
  jpeg_set_defaults(&info);
  std::vector<jpeg_scan_info> script;
  // One DC scan over all three components, then one AC scan per component for each coefficient 1
  // to 63: 1 + 3 x 63 = 190 scans, the count the test checks.
  if (scanPerCoefficient) {
    // Zero-initialised, so Ss = Se = 0 selects the DC coefficient and Ah = Al = 0 means a single
    // full-precision pass.
    jpeg_scan_info dc{};
    dc.comps_in_scan = 3;
    for (int c = 0; c < 3; ++c) dc.component_index[c] = c;
    script.push_back(dc);
    for (int c = 0; c < 3; ++c) {
      for (int k = 1; k < 64; ++k) {
        jpeg_scan_info ac{};
        ac.comps_in_scan = 1;
        ac.component_index[0] = c;
        ac.Ss = k;
        ac.Se = k;
        script.push_back(ac);
      }
    }
    // libjpeg keeps this pointer and does not copy the script, so the script vector must outlive
    // jpeg_finish_compress.
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  } else {
    jpeg_simple_progression(&info);
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(64 * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < 64; ++x) {
      // Red rises across the row in steps of 4, reaching 252 at x = 63. Green rises down the rows,
      // and blue stays at 128.
      row[x * 3] = static_cast<std::uint8_t>(x * 4);
      row[x * 3 + 1] = static_cast<std::uint8_t>(info.next_scanline * 4);
      row[x * 3 + 2] = 128;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + length);
  std::free(buffer);
  return out;
}

// Each scan is one more pass over the picture: a JPEG with far more scans than encoders write is
// refused, where hundreds of thousands took minutes of CPU.
TEST(ImageTest, AProgressiveJpegWithTooManyScansIsRefused) {
  const std::vector<std::uint8_t> usual = progressiveJpeg(false);
  auto decoded = UIImage::fromData(usual);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 64);
  EXPECT_EQ(decoded->pixelHeight(), 64);

  const std::vector<std::uint8_t> manyScans = progressiveJpeg(true);
  std::size_t scans = 0;
  // Encoders stuff a 00 after any FF in entropy data, so each FF DA pair counted here is one scan
  // header.
  for (std::size_t i = 0; i + 1 < manyScans.size(); ++i) scans += manyScans[i] == 0xFF && manyScans[i + 1] == 0xDA;
  ASSERT_EQ(scans, 190u);
  // The same picture is accepted with about ten scans and must be refused with 190, so the scan
  // limit falls between the two.
  EXPECT_EQ(UIImage::fromData(manyScans), nullptr);
}

TEST(ImageTest, MakeRefusesAPixelBufferOfTheWrongSize) {
  // A 2x2 RGBA image needs 16 bytes, so 15 is refused. A zero width is refused even though an
  // empty buffer matches 0 x 2 x 4 = 0 bytes.
  EXPECT_EQ(UIImage::make(2, 2, std::vector<std::uint8_t>(15)), nullptr);
  EXPECT_EQ(UIImage::make(0, 2, {}), nullptr);
}

TEST(ImageTest, NamedLoadsPngResourcesWithTheirScale) {
  // The process id keeps parallel test processes from sharing one folder.
  auto folder = std::filesystem::temp_directory_path() / ("image_bundle_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto png = *gradient()->pngData();
  ASSERT_TRUE(foundation::FileManager::writeAtomically(folder / "plain.png", png));
  // The @2x suffix gives scale 2, so the 4x3-pixel picture reports a size of 2 x 1.5 points.
  ASSERT_TRUE(foundation::FileManager::writeAtomically(folder / "retina@2x.png", png));
  // Named like a PNG but only one text byte: the file is found but cannot be decoded, so named
  // must return null, as it does for a missing file.
  ASSERT_TRUE(foundation::FileManager::writeAtomically(folder / "broken.png", foundation::dataFromText("x")));
  auto bundle = foundation::Bundle::atPath(folder);
  ASSERT_TRUE(bundle);

  auto plain = UIImage::named("plain", bundle.get());
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->size(), (CGSize{4, 3}));
  auto retina = UIImage::named("retina", bundle.get());
  ASSERT_TRUE(retina);
  EXPECT_EQ(retina->scale(), 2);
  EXPECT_EQ(retina->size(), (CGSize{2, 1.5}));
  EXPECT_EQ(UIImage::named("missing", bundle.get()), nullptr);
  EXPECT_EQ(UIImage::named("broken", bundle.get()), nullptr);
  EXPECT_EQ(UIImage::named("plain", nullptr), nullptr);
  EXPECT_EQ(plain->withRenderingMode(UIImageRenderingMode::alwaysTemplate)->renderingMode(),
            UIImageRenderingMode::alwaysTemplate);
  // Reached only if every ASSERT above passed, since a failed ASSERT returns from the test early.
  std::filesystem::remove_all(folder);
}

TEST(ImageTest, NamedDecodesAFileOnceUntilTheFileChanges) {
  auto folder = std::filesystem::temp_directory_path() / ("image_cache_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(foundation::FileManager::writeAtomically(folder / "logo.png", *gradient()->pngData()));
  auto bundle = foundation::Bundle::atPath(folder);
  ASSERT_TRUE(bundle);

  auto first = UIImage::named("logo", bundle.get());
  ASSERT_TRUE(first);
  // This compares pointers, not pixels, so it passes only if the second call returns the same
  // decoded object.
  EXPECT_EQ(UIImage::named("logo", bundle.get()), first) << "a second read shares the decoded image";

  auto dot = UIImage::make(1, 1, {1, 2, 3, 255});
  // The file is overwritten under the same name with a 1x1 picture, so a stale cached image would
  // show up as the wrong size.
  ASSERT_TRUE(foundation::FileManager::writeAtomically(folder / "logo.png", *dot->pngData()));
  auto replaced = UIImage::named("logo", bundle.get());
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->size(), (CGSize{1, 1})) << "a changed file is read again";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::graphics
