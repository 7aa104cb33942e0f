// The default capture source: pictures in a folder that the host names (TALVEX_CAPTURE_DIR,
// talvex-host --capture-dir).
//
// The folder holds "front", "back", "passport", "face" and "smile", each as ".jpg" or ".png"
// (".jpg" is taken when both exist), and "liveness.json" for the face:
//   {"score": 0.93, "video": "liveness.mp4"}
// where "video" names a file of the same folder. Each face capture copies that video into the app's
// documents folder as "livenessVideo.mp4" (mode 0600, written to a temporary name and renamed) and
// reports the copy, so nothing downstream ever removes a file of the source folder.
//
// A card capture photographs the side it is made for: "front" for the front (and every rescan of
// it), "back" for the back. A picture or video that holds more than 64 MiB, a record that holds
// more than 64 KiB (whatever size the file system reports: the read stops there), a picture that
// does not decode, or a record that does not parse fails the capture with the text key
// "capture_failed".
//
// Thread contract: the take* members run on the capture queue; decodeCapturePicture and
// parseLivenessRecord are free of shared state.
#ifndef TALVEXLITE_FOLDER_CAPTURE_SOURCE_H_
#define TALVEXLITE_FOLDER_CAPTURE_SOURCE_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "TalvexLite/capture_source.h"
#include "platform/foundation/data.h"

namespace talvexlite {

// The text key of every failed capture of the folder source.
inline constexpr const char* kCaptureFailed = "capture_failed";
// The largest picture or video file the folder source reads.
inline constexpr std::uintmax_t kMaxCaptureFileSize = 64u << 20;
// The largest "liveness.json" it reads: a record is a score and a file name (about 40 bytes; a
// name is at most 255), so this leaves room for any spacing and refuses anything else early.
inline constexpr std::uintmax_t kMaxLivenessRecordSize = 64u << 10;

// The image of a picture file's bytes (PNG or JPEG), or null when they do not decode.
ImagePtr decodeCapturePicture(const platform::foundation::Data& bytes);

struct LivenessRecord {
  double score = 0;
  std::string video;
};
// The record of "liveness.json": a JSON object with a finite number "score" and a text "video"
// that is a plain file name; nullopt otherwise.
std::optional<LivenessRecord> parseLivenessRecord(std::string_view text);

class FolderCaptureSource final : public CaptureSource {
 public:
  explicit FolderCaptureSource(std::filesystem::path folder);

  Shot<ImagePtr> takeCardPicture(CardSide side) override;
  Shot<ImagePtr> takePassportPicture() override;
  Shot<FacePictures> takeFacePictures() override;

 private:
  Shot<ImagePtr> picture(std::string_view name) const;

  std::filesystem::path folder_;
};

}  // namespace talvexlite

#endif  // TALVEXLITE_FOLDER_CAPTURE_SOURCE_H_
