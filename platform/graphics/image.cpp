#include "platform/graphics/image.h"

#include <algorithm>
#include <cmath>
#include <string>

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
  if (pixelWidth <= 0 || pixelHeight <= 0 || !(scale > 0) ||
      pixels.size() != static_cast<std::size_t>(pixelWidth) * pixelHeight * 4) {
    return nullptr;
  }
  return std::make_shared<const UIImage>(pixelWidth, pixelHeight, std::move(pixels), scale,
                                         UIImageRenderingMode::automatic);
}

std::shared_ptr<const UIImage> UIImage::fromData(const foundation::Data& data) {
  std::optional<internal::RgbaBitmap> bitmap;
  if (internal::looksLikePng(data.data(), data.size())) {
    bitmap = internal::decodePng(data.data(), data.size());
  } else if (internal::looksLikeJpeg(data.data(), data.size())) {
    bitmap = internal::decodeJpeg(data.data(), data.size());
  }
  if (!bitmap) return nullptr;
  return make(bitmap->width, bitmap->height, std::move(bitmap->pixels));
}

std::shared_ptr<const UIImage> UIImage::named(std::string_view name, const foundation::Bundle* bundle) {
  if (bundle == nullptr || name.empty()) return nullptr;
  const std::pair<const char*, CGFloat> variants[] = {{"", 1}, {"@2x", 2}, {"@3x", 3}};
  for (const auto& [suffix, scale] : variants) {
    auto path = bundle->url(std::string(name) + suffix, "png");
    if (!path) continue;
    auto bytes = foundation::FileManager::contents(*path);
    if (!bytes) continue;
    auto image = fromData(*bytes);
    if (!image) return nullptr;
    return make(image->pixelWidth(), image->pixelHeight(), image->pixels(), scale);
  }
  return nullptr;
}

std::shared_ptr<const UIImage> UIImage::withRenderingMode(UIImageRenderingMode mode) const {
  return std::make_shared<const UIImage>(pixelWidth_, pixelHeight_, pixels_, scale_, mode);
}

std::optional<foundation::Data> UIImage::pngData() const {
  return internal::encodePng({pixelWidth_, pixelHeight_, pixels_});
}

std::optional<foundation::Data> UIImage::jpegData(CGFloat compressionQuality) const {
  const CGFloat clamped = std::isnan(compressionQuality) ? 1.0 : std::clamp(compressionQuality, 0.0, 1.0);
  return internal::encodeJpeg({pixelWidth_, pixelHeight_, pixels_}, static_cast<int>(std::lround(clamped * 100)));
}

}  // namespace platform::graphics
