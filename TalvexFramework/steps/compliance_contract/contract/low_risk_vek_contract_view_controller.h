// The contract sections screen, the first screen of the sign-contract mode: the contract section
// by section as PDF files in a web view, with numbered segments as a progress bar. "approve" deletes
// the shown section's file and shows the next; after the last section the whole contract is shown
// and the button becomes "sign", which deletes that file and pushes the one-time-code screen. The
// download button exports a copy of the shown file; "exit" deletes it and closes the framework,
// reporting the applicant's leaving to the host. Approve, sign and download are enabled only once the
// file on show has opened. A failed request shows its message with "retry" and "exit" (an AuthError with
// "exit" alone); "exit" reports the failure to the host and closes the framework.
//
// The splash screen pushes it from the scene "LowRiskVekContractViewController" of
// "LowrRiskVekSignContarctStoryBoard". When the framework closes, every contract file this session
// downloaded is removed.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/compliance_contract/contract/contract_downloads.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/ui/segmented_control.h"
#include "platform/ui/web_view.h"

namespace talvex {

class LowRiskVekContractViewController final : public BaseViewController, public platform::ui::WKNavigationDelegate {
 public:
  // Resolves the three contract use cases and "ContractDownloads" (a missing entry stops the
  // process) and builds the view model with the session record's values.
  LowRiskVekContractViewController(std::optional<std::string> nibName,
                                   std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::WKWebView> webView;
  std::weak_ptr<platform::ui::UIView> fileInfoView;
  std::weak_ptr<platform::ui::UISegmentedControl> pageSegmentController;
  std::weak_ptr<platform::ui::UIButton> downloadButton;
  std::weak_ptr<CustomButton> confirmButton;
  std::weak_ptr<CustomButton> exitButton;

  // The segment that the next shown file selects.
  int selectedSegmentIndex = 0;
  const std::shared_ptr<LowRiskVekContractViewModel>& screenViewModel() const { return model_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void bind() override;
  // Failures with "retry" and "exit" (see the class comment).
  void bindError() override;

  void agreeButtonAction();
  void signButtonAction();
  void exitButtonAction();
  void downloadFileSegment();

  void webViewDidFinish(platform::ui::WKWebView& webView, const platform::ui::WKNavigation& navigation) override;
  void webViewDidFail(platform::ui::WKWebView& webView, const platform::ui::WKNavigation& navigation,
                      const platform::ErrorPtr& error) override;

 private:
  void setupUI();
  void handle(const vek_contract::Output& output);
  void updateFile(const std::filesystem::path& file);
  void buildSegments();
  void showAllSectionsAgreed();
  void showFailure(const std::shared_ptr<const TalvexError>& error, std::function<void()> retry);
  void setFileShown(bool shown);
  void deleteFileOnShow();

  std::shared_ptr<LowRiskVekContractViewModel> model_;
  std::shared_ptr<ContractDownloads> downloads_;
  platform::reactive::PassthroughSubject<vek_contract::Input> input_;
  bool fileShown_ = false;
  bool signs_ = false;
  bool observesDismissal_ = false;
};

// Registers the two scenes of "LowrRiskVekSignContarctStoryBoard" and their nibs in the framework
// bundle. Safe to call again.
void registerSignContarctScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_CONTROLLER_H_
