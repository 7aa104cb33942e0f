// Stand-in for UINib and Bundle.loadNibNamed: a nib is a factory registered under its name and
// bundle by the module that owns it. Instantiating runs the factory with the nib's owner, which the
// factory may fill (outlets), and returns the top-level views in order.
// A nib that is not registered is a fatal trap, as the platform's exception would be.
// Thread contract: registration is safe from any thread; instantiation runs on the main queue.
#ifndef PLATFORM_UI_NIB_H_
#define PLATFORM_UI_NIB_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/coder.h"
#include "platform/ui/view.h"

namespace platform::foundation {
class Bundle;
}

namespace platform::ui {

class UINib {
 public:
  using Factory = std::function<std::vector<std::shared_ptr<UIView>>(UIResponder* owner)>;
  // A factory that builds its views from the archive: it receives the coder (coder.h) that views
  // built from nibs take in their init(coder:) constructors.
  using ArchiveFactory = std::function<std::vector<std::shared_ptr<UIView>>(UIResponder* owner, const NSCoder& coder)>;

  // Registers (or replaces) the nib `name` of `bundle` (null: the main bundle).
  static void registerNib(std::string name, const foundation::Bundle* bundle, Factory factory);
  // The same for a nib whose factory decodes its views; each instantiation gets a fresh coder.
  static void registerNib(std::string name, const foundation::Bundle* bundle, ArchiveFactory factory);
  static bool exists(std::string_view name, const foundation::Bundle* bundle);
  // UINib(nibName:bundle:); stops the program when no such nib is registered.
  static std::shared_ptr<const UINib> named(std::string_view name, const foundation::Bundle* bundle);

  // instantiate(withOwner:options:): the top-level views, owner's outlets set by the factory.
  std::vector<std::shared_ptr<UIView>> instantiate(UIResponder* owner) const;

  explicit UINib(Factory factory) : factory_(std::move(factory)) {}

 private:
  Factory factory_;
};

// Bundle.loadNibNamed(_:owner:options:).
inline std::vector<std::shared_ptr<UIView>> loadNibNamed(std::string_view name, const foundation::Bundle* bundle,
                                                         UIResponder* owner) {
  return UINib::named(name, bundle)->instantiate(owner);
}

}  // namespace platform::ui

#endif  // PLATFORM_UI_NIB_H_
