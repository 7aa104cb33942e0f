/*
 * Implements the face-match picture view. When built from a coder it loads its nib, resolves the
 * access token manager and downloads the national-ID document photo with that token. When the
 * photo arrives on the main queue, the view puts it in the leading picture and loads the stored
 * selfie into the trailing one. It styles both by isSuccess, then after a one-second delay plays
 * either the meeting animation or the resizing animation. Outlets are weak and read through
 * require, which ends the process when one is not connected.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_status_animation.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/token/access_token_manager.h"
#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/face_recognition/document_photo.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/net/url_components.h"
#include "platform/net/url_error.h"
#include "platform/net/url_request.h"
#include "platform/net/url_response.h"
#include "platform/net/url_session.h"
#include "platform/ui/activity_indicator_view.h"
#include "platform/ui/nib.h"

namespace talvex {

namespace ui = platform::ui;
namespace net = platform::net;
using platform::dispatch::DispatchQueue;

namespace {

// Seconds between showing the pictures and starting their animation.
constexpr double kAnimationDelay = 1.0;
// Side in points that both pictures take in the failure animation, up from the 120-point frames of
// the nib.
constexpr ui::CGFloat kFailureSide = 130;

// The session of the photo download: the platform's shared one, or, when the framework trusts
// certificate authorities of its own, one session per such file that trusts them.
std::shared_ptr<net::URLSession> photoSession() {
  const std::optional<std::string> authorities = trustedCAFile();
  // When no authority file is configured, every download shares the platform session.
  if (!authorities) return net::URLSession::shared();
  static std::mutex mutex;
  // The map is allocated once and never freed, so it stays usable during static destruction. The
  // mutex guards it against concurrent downloads.
  static auto* sessions = new std::map<std::string, std::shared_ptr<net::URLSession>>();
  std::lock_guard lock(mutex);
  // operator[] inserts an empty entry for an unseen file, and the block below fills it, so each
  // file gets one session that later calls reuse.
  auto& session = (*sessions)[*authorities];
  if (!session) {
    auto configuration = net::URLSessionConfiguration::defaultConfiguration();
    configuration.certificateAuthorityFile = authorities;
    session = net::URLSession::make(configuration);
  }
  return session;
}

// The nib: the document picture on the leading side, the selfie on the trailing side, the icon
// between them.
std::vector<std::shared_ptr<ui::UIView>> faceStatusAnimationNib(ui::UIResponder* owner) {
  using View = FaceStatusAnimation;
  const NibOutlets<View> outlets(owner);
  // Inside the 300 by 200 content, the 120-point containers sit at x 20 and x 160. The 40-point
  // icon at (130, 80) is centred on (150, 100), the content's middle.
  auto content = outlets.connect(&View::contentView, named<ui::UIView>("contentView", ui::CGRect{0, 0, 300, 200}));
  content->backgroundColor = ui::UIColor::clear();
  auto animation =
      outlets.connect(&View::animationView, named<ui::UIView>("animationView", ui::CGRect{0, 0, 300, 200}));
  auto leadingContainer = outlets.connect(&View::leadingContainerView,
                                          named<ui::UIView>("leadingContainerView", ui::CGRect{20, 40, 120, 120}));
  auto leadingImage = outlets.connect(&View::leadingSuccessImageView,
                                      named<ui::UIImageView>("leadingSuccessImageView", ui::CGRect{0, 0, 120, 120}));
  auto trailingContainer = outlets.connect(&View::trailingContainerView,
                                           named<ui::UIView>("trailingContainerView", ui::CGRect{160, 40, 120, 120}));
  auto trailingImage = outlets.connect(&View::trailingSuccessImageView,
                                       named<ui::UIImageView>("trailingSuccessImageView", ui::CGRect{0, 0, 120, 120}));
  auto icon =
      outlets.connect(&View::iconImageView, named<ui::UIImageView>("iconImageView", ui::CGRect{130, 80, 40, 40}));
  // The images sit inside the containers, so moving a container in the success animation carries
  // its picture with it.
  leadingContainer->addSubview(leadingImage);
  trailingContainer->addSubview(trailingImage);
  addSubviews(*content, {animation, leadingContainer, trailingContainer, icon});
  return {content};
}

template <class T>
std::shared_ptr<T> require(const std::weak_ptr<T>& outlet, const char* name) {
  auto view = outlet.lock();
  if (!view) fatalError(std::string("FaceStatusAnimation: ") + name + " is not connected");
  return view;
}

}  // namespace

std::shared_ptr<FaceStatusAnimation> FaceStatusAnimation::make(const ui::NSCoder&) {
  auto view = std::make_shared<FaceStatusAnimation>(Key{}, ui::CGRect{});
  // Content is loaded first so that the outlets exist before the download adds its spinner.
  view->loadContent();
  // Resolves and caches the token manager now; the returned reference is not needed here.
  view->accessTokenManager();
  view->downloadDocumentPhoto();
  return view;
}

std::shared_ptr<FaceStatusAnimation> FaceStatusAnimation::make(ui::CGRect frame) {
  // A view made from a frame loads no nib and starts no download.
  return std::make_shared<FaceStatusAnimation>(Key{}, frame);
}

void FaceStatusAnimation::loadContent() {
  if (auto bundle = frameworkBundle()) ui::loadNibNamed("FaceStatusAnimation", bundle.get(), this);
  // A missing bundle skips loading, and then this check stops the process.
  if (!contentView) fatalError("FaceStatusAnimation: the nib \"FaceStatusAnimation\" did not connect contentView");
  contentView->translatesAutoresizingMaskIntoConstraints = true;
  contentView->setFrame(bounds());
  contentView->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  addSubview(contentView);
}

const std::shared_ptr<AccessTokenManagerProtocol>& FaceStatusAnimation::accessTokenManager() {
  // Resolved from the registry once and cached for later calls.
  if (!accessTokenManager_) {
    accessTokenManager_ = DIContainer::shared().resolve<AccessTokenManagerProtocol>("AccessTokenManagerProtocol");
  }
  return accessTokenManager_;
}

const std::shared_ptr<ui::UIView>& FaceStatusAnimation::leadingImageActivityIndicatorView() {
  // The spinner is created once and reused, so repeated loads share the same indicator.
  if (!leadingImageActivityIndicatorView_) {
    auto spinner = std::make_shared<ui::UIActivityIndicatorView>(ui::UIActivityIndicatorViewStyle::medium);
    spinner->accessibilityIdentifier = "leadingImageActivityIndicatorView";
    spinner->color = primaryColor();
    spinner->startAnimating();
    spinner->setFrame({0, 0, 20, 20});
    if (auto image = leadingSuccessImageView.lock()) spinner->setCenter(image->center());
    leadingImageActivityIndicatorView_ = std::move(spinner);
  }
  return leadingImageActivityIndicatorView_;
}

void FaceStatusAnimation::downloadDocumentPhoto() {
  const Endpoints endpoints = Endpoints::current();
  net::URLComponents components;
  components.scheme = endpoints.apiScheme;
  components.host = endpoints.apiHost;
  components.path = endpoints.nationalIdPhotoPath;
  components.port = endpoints.nationalIdPhotoPort;
  std::optional<net::URL> url = components.url();
  // An endpoint set that cannot form a URL stops the process.
  if (!url) fatalError("FaceStatusAnimation: the national-ID photo URL cannot be formed");
  loadImage(*url);
}

void FaceStatusAnimation::loadImage(const net::URL& url, std::function<void()> completion) {
  // Must run on the main queue because it adds the spinner to a view.
  platform::dispatch::assertOnMainQueue();
  require(leadingSuccessImageView, "leadingSuccessImageView")->addSubview(leadingImageActivityIndicatorView());
  // 60-second timeout. The token is read at call time, so a refreshed token is used for each load.
  net::URLRequest request(url, 60.0);
  request.httpMethod = "GET";
  request.setValue("application/json", "Content-Type");
  request.setValue(accessTokenManager()->getAccessToken(), "Authorization");
  // The task holds the view weakly; if the view is gone when the reply arrives, the reply is
  // dropped.
  std::weak_ptr<FaceStatusAnimation> weak = sharedAs<FaceStatusAnimation>();
  auto task = photoSession()->dataTask(
      std::move(request), [weak, completion = std::move(completion)](std::optional<std::vector<std::uint8_t>> data,
                                                                     std::shared_ptr<const net::URLResponse> response,
                                                                     platform::ErrorPtr error) mutable {
        // The photo stays null for an oversized body, so the leading picture is cleared and the
        // result is still shown.
        ImagePtr photo;
        if (error || !data) {
          // A body beyond the session's limit is an answer, just not a picture; every other
          // failure leaves the spinner turning.
          auto urlError = std::dynamic_pointer_cast<const net::URLError>(error);
          if (!urlError || urlError->code() != net::URLError::Code::dataLengthExceedsMaximum) return;
        } else {
          auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
          // A response that is not HTTP is passed as status 0.
          photo = documentPhotoFromReply(http ? http->statusCode() : 0, *data);
        }
        // The reply arrives on the session's queue; all view work moves to the main queue.
        DispatchQueue::main()->async([weak, photo = std::move(photo), completion = std::move(completion)] {
          if (auto self = weak.lock()) self->photoArrived(photo, completion);
        });
      });
  task->resume();
}

void FaceStatusAnimation::photoArrived(ImagePtr photo, const std::function<void()>& completion) {
  // The spinner is removed before the picture is set; a null photo clears the picture.
  leadingImageActivityIndicatorView()->removeFromSuperview();
  require(leadingSuccessImageView, "leadingSuccessImageView")->image = std::move(photo);
  showMatchResult();
  if (completion) completion();
}

void FaceStatusAnimation::showMatchResult() {
  platform::dispatch::assertOnMainQueue();
  auto leading = require(leadingSuccessImageView, "leadingSuccessImageView");
  auto trailing = require(trailingSuccessImageView, "trailingSuccessImageView");
  auto icon = require(iconImageView, "iconImageView");
  // The selfie is read from the documents directory, capped at kMaxCaptureFileSize. A missing or
  // oversized file leaves the trailing picture empty.
  const auto selfieFile = platform::foundation::documentsDirectory() / kSmileLivenessImageFile;
  auto selfie = platform::foundation::FileManager::contents(selfieFile, kMaxCaptureFileSize);
  trailing->image = selfie ? platform::graphics::UIImage::fromData(*selfie) : nullptr;
  styleImageView(*leading);
  styleImageView(*trailing);
  auto bundle = frameworkBundle();
  const char* iconName = isSuccess ? "animationIcon" : "errorSign";
  auto iconImage = platform::graphics::UIImage::named(iconName, bundle.get());
  // Template rendering makes the icon take the tint set next; a missing image clears the icon.
  icon->image =
      iconImage ? iconImage->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate) : nullptr;
  icon->setTintColor(isSuccess ? primaryColor() : errorColor());
  // The scheduled block keeps the view until it runs.
  auto self = sharedAs<FaceStatusAnimation>();
  // The outcome is captured now, so a change of isSuccess during the delay does not change which
  // animation plays.
  const bool success = isSuccess;
  DispatchQueue::main()->asyncAfter(platform::dispatch::timeInterval(kAnimationDelay), [self, success] {
    if (success) {
      self->playSuccessAnimation();
    } else {
      self->playFailureAnimation();
    }
  });
}

void FaceStatusAnimation::styleImageView(ui::UIImageView& imageView) const {
  auto& layer = imageView.layer();
  layer.borderColor = isSuccess ? primaryColor().withAlphaComponent(0.4) : errorColor().withAlphaComponent(0.8);
  layer.borderWidth = 4;
  // A radius of half the width makes a circle: a 120-point picture gets a radius of 60.
  layer.cornerRadius = imageView.frame().size.width / 2;
  imageView.clipsToBounds = true;
}

void FaceStatusAnimation::playSuccessAnimation() {
  auto leading = require(leadingContainerView, "leadingContainerView");
  auto trailing = require(trailingContainerView, "trailingContainerView");
  auto icon = require(iconImageView, "iconImageView");
  // Both containers slide horizontally to the view's centre x, keeping their y, while the icon
  // fades out over 1.5 seconds.
  const ui::CGFloat meetingX = center().x;
  ui::UIView::animate(1.5, [&] {
    leading->setCenter({meetingX, leading->center().y});
    trailing->setCenter({meetingX, trailing->center().y});
    icon->alpha = 0;
  });
}

void FaceStatusAnimation::playFailureAnimation() {
  auto leading = require(leadingSuccessImageView, "leadingSuccessImageView");
  auto trailing = require(trailingSuccessImageView, "trailingSuccessImageView");
  ui::UIView::animate(1.0, [&] {
    for (const auto& picture : {leading, trailing}) {
      // Each picture keeps its origin and only its size changes, to 130 by 130 points.
      auto frame = picture->frame();
      frame.size.width = kFailureSide;
      frame.size.height = kFailureSide;
      picture->setFrame(frame);
    }
  });
}

void registerFaceStatusAnimationNib() {
  // Registered under the same name that loadContent loads.
  ui::UINib::registerNib("FaceStatusAnimation", frameworkBundle().get(), faceStatusAnimationNib);
}

}  // namespace talvex
