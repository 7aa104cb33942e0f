// The view model of the forget flow's identity check: the national-ID or passport number typed,
// checked for the kind being replaced.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue. The screen sets `forgetStep` on the main queue before the first input.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_NATIONAL_ID_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_NATIONAL_ID_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class GenerateForgetRequestTokenUseCase;
class InitializeForgetRequestUseCase;

struct NationalIdForgetInput {
  struct EmailSubmitted {};
  using Type = std::variant<EmailSubmitted>;
};
struct NationalIdForgetOutput {
  struct NationalIdSubmitted {};
  using Type = std::variant<NationalIdSubmitted>;
};

// emailSubmitted: the step token for the number and kind, then the forget request of the kind;
// nationalIdSubmitted once both succeeded. Nothing is sent without a kind.
class NationalIdForgetAuthenticationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<NationalIdForgetAuthenticationViewModel, NationalIdForgetInput::Type,
                                  NationalIdForgetOutput::Type> {
 public:
  NationalIdForgetAuthenticationViewModel(
      std::shared_ptr<GenerateForgetRequestTokenUseCase> submitNationalIdUseCase,
      std::shared_ptr<InitializeForgetRequestUseCase> initializeForgetRequestUseCase)
      : submitNationalIdUseCase_(std::move(submitNationalIdUseCase)),
        initializeForgetRequestUseCase_(std::move(initializeForgetRequestUseCase)) {}

  // Shared with the number field: its text is the number that is sent, as typed.
  const std::shared_ptr<AnswerFieldValidator> nationalIdOrPassportValidator = std::make_shared<AnswerFieldValidator>();
  std::optional<TalvexForgetTypes> forgetStep;

 protected:
  void handle(const NationalIdForgetInput::Type& input) override;

 private:
  void initializeRequest(TalvexForgetTypes step);

  const std::shared_ptr<GenerateForgetRequestTokenUseCase> submitNationalIdUseCase_;
  const std::shared_ptr<InitializeForgetRequestUseCase> initializeForgetRequestUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_NATIONAL_ID_VIEW_MODEL_H_
