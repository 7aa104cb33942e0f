// The framework's one modal message box: a blurred backdrop with a card that shows an icon, a
// message, a main button, an optional second button and an optional close control. The view comes
// from the nib "CustomPopupVC" of the framework bundle.
//
// Each creator presents it over the current context with a cross-dissolve:
//
//   auto popup = CustomPopupVC::make({.firstButtonAction = [](UIViewController&) {...},
//                                     .firstButtonTitle = texts::doneText(),
//                                     .bodyText = error->message(),
//                                     .popupType = PopupType::error,
//                                     .hasCloseButton = true});
//   CustomPopupVC::presentOver(*screen, popup);
//
// Each button first starts the popup's own dismissal (animated) and then, at once, runs its action
// with the popup; the close control only dismisses. The second button shows only when both its
// title and its action are given. The buttons are configured once, at load.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_CUSTOM_POPUP_VC_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_CUSTOM_POPUP_VC_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/uikit/base/popup_type.h"
#include "TalvexFramework/uikit/base/shown_message.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class CustomPopupVC : public platform::ui::UIViewController {
 public:
  using Action = std::function<void(platform::ui::UIViewController& popup)>;

  struct Arguments {
    Action firstButtonAction;
    Action secondButtonAction = nullptr;
    std::string firstButtonTitle;
    std::optional<std::string> secondButtonTitle = std::nullopt;
    // A text key, or a text shown as it is (cut at kMaximumBodyTextLength characters).
    std::string bodyText;
    PopupType popupType;
    bool hasCloseButton;
  };

  // The most characters (grapheme clusters) of a message that the card shows; a longer one is cut
  // there and ends with "…".
  static constexpr std::size_t kMaximumBodyTextLength = kMaximumShownMessageLength;

  // Builds the popup; its view loads from the nib "CustomPopupVC" at first access.
  static std::shared_ptr<CustomPopupVC> make(Arguments arguments);
  // Presents `popup` from `presenter`: over the current context, cross-dissolve, animated. Nothing
  // happens when `presenter` (its outermost container) is in no window: its framework has closed or
  // is closing, or the screen has gone.
  static void presentOver(platform::ui::UIViewController& presenter, const std::shared_ptr<CustomPopupVC>& popup);

  // Outlets, set by the nib: the backdrop is held strongly, the others weakly (the view holds them).
  std::shared_ptr<platform::ui::UIView> backgroundView;
  std::weak_ptr<CustomUIView> contenetView;
  std::weak_ptr<platform::ui::UIImageView> popupImageView;
  std::weak_ptr<platform::ui::UILabel> bodyTextLbl;
  std::weak_ptr<CustomButton> firstButton;
  std::weak_ptr<CustomButton> secondButton;
  std::weak_ptr<platform::ui::UIButton> closeButton;
  // The nib's setter for the second button, which starts hidden.
  void setSecondButton(const std::shared_ptr<CustomButton>& button);

  Action firstButtonAction;
  Action secondButtonAction;
  std::string firstButtonTitle;
  std::optional<std::string> secondButtonTitle;
  std::string bodyText;
  PopupType popupType;
  bool hasCloseButton;

  void viewDidLoad() override;

  // Button actions (touch-up-inside).
  void firstButtonTapped();
  void secondButtonTapped();
  void closeButtonAction();

 private:
  explicit CustomPopupVC(Arguments arguments);
  void setupUI();
  void configure();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_CUSTOM_POPUP_VC_H_
