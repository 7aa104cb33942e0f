// Which capture failed, and so which three images the scan-error overlay shows.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_SCAN_ERROR_TYPE_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_SCAN_ERROR_TYPE_H_

#include <string>

namespace talvex {

enum class ScanErrorType { nationalId, passport, faceRecognition };

// The base name of the overlay's images ("nationalIdScanErrorImage", "passportScanErrorImage",
// "faceRecognitionCaptureError"); the images are the base name followed by 1, 2 and 3.
std::string scanErrorImageBaseName(ScanErrorType type);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_SCAN_ERROR_TYPE_H_
