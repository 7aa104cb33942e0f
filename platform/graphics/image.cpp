/*
 * Builds immutable RGBA images and hands them out as shared pointers. make checks the sizes, the
 * scale and the buffer length. fromData picks a decoder from the PNG or JPEG signature and decodes
 * within optional width and height limits. named tries a bundle's "<name>", "@2x" and "@3x" PNG
 * files in turn and gives the decoded image its scale. It shares the result through a process-wide
 * cache keyed by path and checked against the file's modification time and size. The encoders pass
 * the pixel buffer to the codecs where it lies.
 */
#include "platform/graphics/image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/foundation/bundle.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/internal/codecs.h"

namespace platform::graphics {

UIImage::UIImage(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels, CGFloat scale,
                 UIImageRenderingMode mode)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      pixels_(std::move(pixels)),
      scale_(scale),
      renderingMode_(mode) {}

std::shared_ptr<const UIImage> UIImage::make(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels,
                                             CGFloat scale) {
  // `!(scale > 0)` also refuses a NaN scale. The buffer length is worked out in size_t, so a 2x3
  // image needs exactly 24 bytes and any other length gives null.
  if (pixelWidth <= 0 || pixelHeight <= 0 || !(scale > 0) ||
      pixels.size() != static_cast<std::size_t>(pixelWidth) * pixelHeight * 4) {
    return nullptr;
  }
  return std::make_shared<const UIImage>(pixelWidth, pixelHeight, std::move(pixels), scale,
                                         UIImageRenderingMode::automatic);
}

// Zero limits leave both sides unbounded, but the codecs still refuse anything above
// kMaxDecodedPixels.
std::shared_ptr<const UIImage> UIImage::fromData(const foundation::Data& data) { return fromData(data, 0, 0); }

std::shared_ptr<const UIImage> UIImage::fromData(const foundation::Data& data, unsigned maxPixelWidth,
                                                 unsigned maxPixelHeight) {
  const internal::DecodeLimits limits{.maxWidth = maxPixelWidth, .maxHeight = maxPixelHeight};
  std::optional<internal::RgbaBitmap> bitmap;
  // Bytes with neither signature, including empty data, leave `bitmap` empty and so give null.
  if (internal::looksLikePng(data.data(), data.size())) {
    bitmap = internal::decodePng(data.data(), data.size(), limits);
  } else if (internal::looksLikeJpeg(data.data(), data.size())) {
    bitmap = internal::decodeJpeg(data.data(), data.size(), limits);
  }
  if (!bitmap) return nullptr;
  // The decoders fill width * height * 4 bytes, so make's length check passes and the image gets
  // scale 1.
  return make(bitmap->width, bitmap->height, std::move(bitmap->pixels));
}

namespace {

// Named images are immutable, so one decoded image serves every screen that asks for the same
// file, as long as the file has not changed since it was read.
class NamedImageCache {
 public:
  // A file's modification time and byte size. A cached image is reused only when both equal the
  // values read now.
  struct Stamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };

  // Any filesystem error, such as a missing file, gives nullopt, and named then neither reads from
  // nor writes to the cache.
  static std::optional<Stamp> stampOf(const std::filesystem::path& path) {
    std::error_code error;
    auto modified = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return Stamp{modified, size};
  }

  std::shared_ptr<const UIImage> find(const std::string& path, const Stamp& stamp) {
    std::lock_guard lock(mutex_);
    auto found = images_.find(path);
    // A stale stamp counts as a miss, so the caller decodes again and its store replaces the old
    // entry.
    return found != images_.end() && found->second.first == stamp ? found->second.second : nullptr;
  }
  void store(std::string path, Stamp stamp, std::shared_ptr<const UIImage> image) {
    std::lock_guard lock(mutex_);
    images_.insert_or_assign(std::move(path), std::pair{stamp, std::move(image)});
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::pair<Stamp, std::shared_ptr<const UIImage>>> images_;
};

NamedImageCache& namedImages() {
  // Allocated and never deleted, so no destructor runs at exit and calls made during shutdown
  // still find the cache.
  static auto* cache = new NamedImageCache();
  return *cache;
}

}  // namespace

std::shared_ptr<const UIImage> UIImage::named(std::string_view name, const foundation::Bundle* bundle) {
  if (bundle == nullptr || name.empty()) return nullptr;
  // Tried in this order, and the first file that decodes wins, so "<name>.png" is used ahead of
  // "@2x" and "@3x".
  const std::pair<const char*, CGFloat> variants[] = {{"", 1}, {"@2x", 2}, {"@3x", 3}};
  for (const auto& [suffix, scale] : variants) {
    auto path = bundle->url(std::string(name) + suffix, "png");
    if (!path) continue;
    auto stamp = NamedImageCache::stampOf(*path);
    if (stamp) {
      if (auto cached = namedImages().find(path->string(), *stamp)) return cached;
    }
    // An unreadable file or one over maximumNamedFileSize is treated as absent, and the next
    // variant is tried.
    auto bytes = foundation::FileManager::contents(*path, maximumNamedFileSize);
    if (!bytes) continue;
    auto image = fromData(*bytes);
    // A file that exists but does not decode ends the lookup with null, without trying the other
    // scales.
    if (!image) return nullptr;
    // fromData always gives scale 1, so the pixels go into a new image with the variant's scale. A
    // 48x48 "@2x" file then measures 24x24 points.
    auto scaled = make(image->pixelWidth(), image->pixelHeight(), image->pixels(), scale);
    if (stamp && scaled) namedImages().store(path->string(), *stamp, scaled);
    return scaled;
  }
  return nullptr;
}

std::shared_ptr<const UIImage> UIImage::withRenderingMode(UIImageRenderingMode mode) const {
  // The new image gets its own copy of the pixel vector, and the original keeps its mode.
  return std::make_shared<const UIImage>(pixelWidth_, pixelHeight_, pixels_, scale_, mode);
}

std::optional<foundation::Data> UIImage::pngData() const {
  return internal::encodePng({pixelWidth_, pixelHeight_, pixels_.data()});
}

std::optional<foundation::Data> UIImage::jpegData(CGFloat compressionQuality) const {
  // A NaN quality counts as 1, and other values are clamped first: 1.7 becomes 100 and -0.2
  // becomes 0.
  const CGFloat clamped = std::isnan(compressionQuality) ? 1.0 : std::clamp(compressionQuality, 0.0, 1.0);
  return internal::encodeJpeg({pixelWidth_, pixelHeight_, pixels_.data()},
                              static_cast<int>(std::lround(clamped * 100)));
}

}  // namespace platform::graphics
