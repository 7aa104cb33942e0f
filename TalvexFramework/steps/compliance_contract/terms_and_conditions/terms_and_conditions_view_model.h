// The terms step's view model: fetches the template id, downloads the template and, when the
// applicant accepts, records the acceptance with that id (0 when no id arrived).
//
//   getFile          -> loading; the id, then the file -> UpdateFile{path}
//   fileUpdated      -> the web view shows the file: loading ends
//   fileFailed       -> the web view could not show it: loading ends, FileUnavailable
//   agreeOnTermsAndConditions{true} -> loading; the acceptance -> AgreedSuccessfully
//
// A TalvexError of the id or the download ends the loading and goes to `error`; a failure that is
// none (a reply that does not decode), and a download that gives no document (UnExpectedError),
// end it with FileUnavailable, which offers a retry. A refused
// acceptance goes to `error`: a ServerError or AuthError as an AuthError with its message, which
// ends the session; a failure that is no TalvexError as UnExpectedError("unExpectedError").
// An input that starts a request while one is running is ignored.
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue, where
// isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_MODEL_H_

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_repository.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct TermsAndConditionsInput {
  struct AgreeOnTermsAndConditions {
    bool isAgree;
  };
  struct GetFile {};
  struct FileUpdated {};
  struct FileFailed {};
  using Case = std::variant<AgreeOnTermsAndConditions, GetFile, FileUpdated, FileFailed>;
};

struct TermsAndConditionsOutput {
  struct UpdateFile {
    std::filesystem::path filePath;
  };
  struct AgreedSuccessfully {};
  struct DisAgreedSuccessfully {};
  struct FileUnavailable {};
  using Case = std::variant<UpdateFile, AgreedSuccessfully, DisAgreedSuccessfully, FileUnavailable>;
};

class TermsAndConditionsViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<TermsAndConditionsViewModel, TermsAndConditionsInput::Case,
                                  TermsAndConditionsOutput::Case> {
 public:
  TermsAndConditionsViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                              std::shared_ptr<GetTermsAndConditionsFileUseCase> getTermsAndConditionsFileUseCase,
                              std::shared_ptr<GetOrganizationTermsFileIdUseCase> getOrganizationTermsFileIdUseCase,
                              std::shared_ptr<AgreeTermsAndConditionsUseCase> agreeTermsAndConditionsUseCase);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The screen's error subject stays the one made here.
  void setError(std::optional<TalvexErrorSubject>) override {}

  // The downloaded file, once there; kept after the file is deleted.
  std::optional<std::filesystem::path> fileUrl() const;
  // The template id, once the first answer is there.
  std::optional<std::int64_t> fileId() const;
  // Removes the downloaded file, if any; a failure is ignored.
  void deleteTermsFile() const;
  // The framework has closed: removes the file, and a download that lands later is removed too.
  void frameworkClosed();

 protected:
  void handle(const TermsAndConditionsInput::Case& input) override;

 private:
  void getFile();
  void download(std::int64_t id);
  void agree(bool isAgree);
  // Ends an opening that failed.
  void openingFailed(const platform::ErrorPtr& error);

  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<GetTermsAndConditionsFileUseCase> getTermsAndConditionsFileUseCase_;
  const std::shared_ptr<GetOrganizationTermsFileIdUseCase> getOrganizationTermsFileIdUseCase_;
  const std::shared_ptr<AgreeTermsAndConditionsUseCase> agreeTermsAndConditionsUseCase_;
  mutable std::mutex mutex_;
  std::optional<std::filesystem::path> fileUrl_;
  std::optional<std::int64_t> fileId_;
  bool closed_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_MODEL_H_
