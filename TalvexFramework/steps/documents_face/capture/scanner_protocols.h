// What a screen that starts a capture receives from the capture wrappers.
//
// Thread contract: the wrappers call these on the capture framework's queue, never on the main
// queue; a screen hands the values on without touching its views there.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_SCANNER_PROTOCOLS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_SCANNER_PROTOCOLS_H_

#include <optional>
#include <string>

namespace talvex {

enum class DocumentType { Front, Back, Passport };

class DocumentScannerProtocol {
 public:
  virtual ~DocumentScannerProtocol() = default;
  // The location (file-URL text) of the stored picture of the captured side or passport.
  virtual void documentScanSucceeded(const std::string& imagePath) = 0;
  // A text key naming the failure.
  virtual void documentScanFailed(const std::string& error) = 0;
};

class FaceScannerProtocol {
 public:
  virtual ~FaceScannerProtocol() = default;
  virtual void faceScanSucceeded(const std::string& imagePath, const std::string& videoPath,
                                 std::optional<double> smileLivenessScore,
                                 std::optional<double> natureLivenessScore) = 0;
  virtual void faceScanFailed(const std::string& error) = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_SCANNER_PROTOCOLS_H_
