// The pictures of the face-match result: the national-ID photo that the gateway holds for the
// customer (downloaded by the view itself, outside the request pipeline) beside the captured
// selfie, both framed in the success or the failure colour, with a success or error icon; one
// second after the pictures are in, the success animation brings them together, the failure
// animation resizes them.
//
// Built from its own nib "FaceStatusAnimation" when the result scene is decoded (make(coder)),
// which starts the download at once. Built in code (make(frame)) it has no nib and downloads
// nothing.
//
// The photo route answers a picture only as a 200 reply with a PNG or JPEG body within the limits
// of document_photo.h; any other reply shows the empty picture and the rest of the display runs.
// A transport failure leaves the spinner turning over the empty picture.
//
// Thread contract: main queue only; the download's completion hops to the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_STATUS_ANIMATION_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_STATUS_ANIMATION_H_

#include <functional>
#include <memory>

#include "platform/graphics/image.h"
#include "platform/net/url.h"
#include "platform/ui/coder.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace talvex {

class AccessTokenManagerProtocol;

class FaceStatusAnimation : public platform::ui::UIView {
  struct Key {
    explicit Key() = default;
  };

 public:
  using ImagePtr = std::shared_ptr<const platform::graphics::UIImage>;

  // The storyboard path: loads the nib, resolves the token store and starts the download.
  static std::shared_ptr<FaceStatusAnimation> make(const platform::ui::NSCoder& coder);
  // The code path: empty outlets, no nib, no download.
  static std::shared_ptr<FaceStatusAnimation> make(platform::ui::CGRect frame = {});

  // Outlets the nib connects.
  std::shared_ptr<platform::ui::UIView> contentView;
  std::weak_ptr<platform::ui::UIView> animationView;
  std::weak_ptr<platform::ui::UIView> trailingContainerView;
  std::weak_ptr<platform::ui::UIImageView> trailingSuccessImageView;
  std::weak_ptr<platform::ui::UIImageView> leadingSuccessImageView;
  std::weak_ptr<platform::ui::UIImageView> iconImageView;
  std::weak_ptr<platform::ui::UIView> leadingContainerView;

  // Chooses colours, icon and animation; the result screen sets it before the pictures are in.
  bool isSuccess = true;

  // The registry's "AccessTokenManagerProtocol", resolved at first use (missing: fatal trap).
  const std::shared_ptr<AccessTokenManagerProtocol>& accessTokenManager();
  // A spinner in the primary colour, already turning, centred on the document picture.
  const std::shared_ptr<platform::ui::UIView>& leadingImageActivityIndicatorView();

  // GET of the session environment's photo route with the stored session token.
  void downloadDocumentPhoto();
  // Places the spinner and sends the GET; `completion` runs on the main queue after the pictures
  // are in (not after a transport failure).
  void loadImage(const platform::net::URL& url, std::function<void()> completion = nullptr);
  // Shows the selfie from the capture file "smileLivenessImage.png", frames both pictures, sets
  // the icon and schedules the animation one second later.
  void showMatchResult();
  void styleImageView(platform::ui::UIImageView& imageView) const;
  void playSuccessAnimation();
  void playFailureAnimation();

  FaceStatusAnimation(Key, platform::ui::CGRect frame) : UIView(frame) {}

 private:
  void loadContent();
  void photoArrived(ImagePtr photo, const std::function<void()>& completion);

  std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager_;
  std::shared_ptr<platform::ui::UIView> leadingImageActivityIndicatorView_;
};

// Registers the nib "FaceStatusAnimation" in the framework bundle.
void registerFaceStatusAnimationNib();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_STATUS_ANIMATION_H_
