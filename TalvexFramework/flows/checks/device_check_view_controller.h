// The same-device screen that the authentication flow and the update flow's device gate share: no
// controls; as it loads it sends the device's vendor identifier (the empty text when the device
// gives none), once. What follows a passed check is the flow's own.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_DEVICE_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_DEVICE_CHECK_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/device_check_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class DeviceCheckViewController : public BaseViewController {
 public:
  void viewDidLoad() override;
  void bind() override;

 protected:
  // `whenGone`: whether a late success prints "bind()" once the screen has gone.
  DeviceCheckViewController(std::optional<std::string> nibName,
                            std::shared_ptr<const platform::foundation::Bundle> bundle,
                            std::shared_ptr<DeviceCheckViewModel> model, WhenScreenGone whenGone);

  // The device was recognised: the flow moves on.
  virtual void checkPassed() = 0;

  const std::shared_ptr<DeviceCheckViewModel>& deviceViewModel() const { return screenViewModel_; }

 private:
  const platform::reactive::PassthroughSubject<DeviceCheckViewModel::Input> input_;
  const std::shared_ptr<DeviceCheckViewModel> screenViewModel_;
  const WhenScreenGone whenGone_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_DEVICE_CHECK_VIEW_CONTROLLER_H_
