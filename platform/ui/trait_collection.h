// Stand-in for UITraitCollection: the interface style (light or dark) that a view or controller
// sees. The effective style is the nearest override (the controller's or view's own, then its
// parent's, then the window's) or else the device's setting.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_TRAIT_COLLECTION_H_
#define PLATFORM_UI_TRAIT_COLLECTION_H_

namespace platform::ui {

enum class UIUserInterfaceStyle { unspecified, light, dark };

struct UITraitCollection {
  UIUserInterfaceStyle userInterfaceStyle = UIUserInterfaceStyle::light;

  // The device's appearance setting (light at start). Changing it tells every controller of every
  // window whose effective style changes, through traitCollectionDidChange.
  static UIUserInterfaceStyle deviceUserInterfaceStyle();
  static void setDeviceUserInterfaceStyle(UIUserInterfaceStyle style);

  friend bool operator==(const UITraitCollection&, const UITraitCollection&) = default;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_TRAIT_COLLECTION_H_
