// Stand-in for UIButton: title, title colour and image per control state (falling back to the
// normal state), and tap() for hosts and tests.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_BUTTON_H_
#define PLATFORM_UI_BUTTON_H_

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace platform::ui {

enum class UIButtonType { custom, system };

class UIButton : public UIControl {
 public:
  explicit UIButton(UIButtonType type = UIButtonType::custom, CGRect frame = {});

  UIButtonType buttonType() const { return type_; }
  void setTitle(std::optional<std::string> title, UIControlState state);
  // The title of `state`, else of the normal state.
  std::optional<std::string> title(UIControlState state) const;
  std::optional<std::string> currentTitle() const { return title(state()); }
  void setTitleColor(std::optional<UIColor> color, UIControlState state);
  std::optional<UIColor> titleColor(UIControlState state) const;
  // The image stretched behind the content in `state` (none falls back to the normal state's).
  void setBackgroundImage(UIImagePtr image, UIControlState state);
  UIImagePtr backgroundImage(UIControlState state) const;
  void setImage(UIImagePtr image, UIControlState state);
  UIImagePtr image(UIControlState state) const;
  UIImagePtr currentImage() const { return image(state()); }
  // The label that shows the current title (its font is the title font).
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

  // Insets of the title inside the button.
  UIEdgeInsets titleEdgeInsets{};
  // Press and disabled looks the platform applies on its own.
  bool showsTouchWhenHighlighted = false;
  bool adjustsImageWhenHighlighted = true;
  bool adjustsImageWhenDisabled = true;

  void setEnabled(bool enabled) override;
  // A tap by the user at the button's centre: a button out of reach (hit_testing.h) is reported as
  // impossible input; a disabled one takes the tap and does nothing. Otherwise runs the tracking
  // hooks and sends touch-down then touch-up-inside. Returns whether the actions were sent.
  bool tap();

  std::string describeDetails() const override;

 private:
  void refresh();
  UIButtonType type_;
  std::map<UIControlState, std::optional<std::string>> titles_;
  std::map<UIControlState, std::optional<UIColor>> titleColors_;
  std::map<UIControlState, UIImagePtr> images_;
  std::map<UIControlState, UIImagePtr> backgroundImages_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> imageView_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_BUTTON_H_
