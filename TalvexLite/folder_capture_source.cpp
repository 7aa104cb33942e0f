/*
 * Reads capture pictures and the liveness record from one folder, with a size limit on every read.
 * picture() looks for the name with ".jpg" and then ".png", and decodes the first file that
 * exists. takeFacePictures puts together the face picture, the parsed liveness.json, a private
 * copy of the record's video in the documents folder and, when one is there, the smile picture.
 */
#include "TalvexLite/folder_capture_source.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/file_url.h"
#include "platform/foundation/internal/json_nesting.h"

namespace talvexlite {
namespace {

namespace fs = std::filesystem;
using platform::foundation::Data;
using platform::foundation::FileManager;

// A single fixed name, so each face capture overwrites the previous copy.
constexpr const char* kVideoCopyName = "livenessVideo.mp4";
// Values and members of a liveness record: it holds two members, and room is left for more that a
// capture may write beside them (and that this source ignores), not for millions.
constexpr std::size_t kMaxLivenessRecordValues = 1000;

}  // namespace

ImagePtr decodeCapturePicture(const Data& bytes) {
  // Empty or oversized bytes are rejected before any decoding is tried.
  if (bytes.empty() || bytes.size() > kMaxCaptureFileSize) return nullptr;
  return platform::graphics::UIImage::fromData(bytes);
}

std::optional<LivenessRecord> parseLivenessRecord(std::string_view text) {
  auto json = platform::foundation::parseJsonWithinNesting(text, {.maxValues = kMaxLivenessRecordValues});
  if (!json.is_object()) return std::nullopt;
  auto score = json.find("score");
  auto video = json.find("video");
  // An integer score passes as well and is read as a double.
  if (score == json.end() || !score->is_number() || video == json.end() || !video->is_string()) return std::nullopt;
  LivenessRecord record{score->get<double>(), video->get<std::string>()};
  if (!std::isfinite(record.score) || !platform::foundation::isPlainFileName(record.video)) return std::nullopt;
  return record;
}

FolderCaptureSource::FolderCaptureSource(fs::path folder) : folder_(std::move(folder)) {}

Shot<ImagePtr> FolderCaptureSource::picture(std::string_view name) const {
  for (const char* extension : {".jpg", ".png"}) {
    fs::path path = folder_ / (std::string(name) + extension);
    // A missing ".jpg" falls through to ".png", but a ".jpg" that exists and cannot be read or
    // decoded fails at once without trying ".png".
    if (!FileManager::fileExists(path)) continue;
    auto bytes = FileManager::contents(path, kMaxCaptureFileSize);
    if (!bytes) break;
    if (auto image = decodeCapturePicture(*bytes)) return image;
    break;
  }
  return std::unexpected(std::string(kCaptureFailed));
}

Shot<ImagePtr> FolderCaptureSource::takeCardPicture(CardSide side) {
  return picture(side == CardSide::back ? "back" : "front");
}

Shot<ImagePtr> FolderCaptureSource::takePassportPicture() { return picture("passport"); }

Shot<FacePictures> FolderCaptureSource::takeFacePictures() {
  // Every failing step below returns this same key, so the caller cannot tell which step failed.
  const auto failed = std::unexpected(std::string(kCaptureFailed));
  auto natural = picture("face");
  if (!natural) return failed;
  auto recordBytes = FileManager::contents(folder_ / "liveness.json", kMaxLivenessRecordSize);
  if (!recordBytes) return failed;
  auto record =
      parseLivenessRecord(std::string_view(reinterpret_cast<const char*>(recordBytes->data()), recordBytes->size()));
  if (!record) return failed;
  auto video = FileManager::contents(folder_ / record->video, kMaxCaptureFileSize);
  if (!video) return failed;
  fs::path documents = platform::foundation::documentsDirectory();
  // The documents folder is created if needed before the copy is written into it.
  if (!FileManager::createPrivateDirectories(documents)) return failed;
  fs::path copy = documents / kVideoCopyName;
  if (!FileManager::writeAtomically(copy, *video)) return failed;
  FacePictures pictures;
  pictures.naturalImage = *natural;
  // A smile picture that is missing or does not decode leaves smileImage null instead of failing
  // the capture.
  if (auto smile = picture("smile")) pictures.smileImage = *smile;
  pictures.livenessVideo = platform::foundation::fileURLString(copy);
  pictures.livenessScore = record->score;
  return pictures;
}

}  // namespace talvexlite
