// The view model of the document choice: keeps the chosen document and reports it to the gateway.
//
// Inputs: SelectionChanged{isNationalId}, SubmitTapped. Output: SelectionDoneSuccessfully, once the
// gateway has acknowledged the choice. A submit without a choice, or while the choice is being sent,
// does nothing.
// Thread contract: inputs on the main queue; the reply is handled on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_MODEL_H_

#include <atomic>
#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

struct NationalIdOrPassportInput {
  struct SelectionChanged {
    bool isNationalId;
  };
  struct SubmitTapped {};
  using Value = std::variant<SelectionChanged, SubmitTapped>;
};
struct NationalIdOrPassportOutput {
  struct SelectionDoneSuccessfully {};
  using Value = std::variant<SelectionDoneSuccessfully>;
};

class NationalIdOrPassportViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<NationalIdOrPassportViewModel, NationalIdOrPassportInput::Value,
                                  NationalIdOrPassportOutput::Value> {
 public:
  NationalIdOrPassportViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                                std::shared_ptr<SelectPersonaliConfirmationsUseCase> selectPersonalConfirmationUseCase)
      : RequestStateViewModel(std::move(error), std::move(isLoading)),
        selectPersonalConfirmationUseCase_(std::move(selectPersonalConfirmationUseCase)) {}

  // The chosen document; absent until a card is tapped.
  std::optional<bool> isNationalId() const;

 protected:
  void handle(const NationalIdOrPassportInput::Value& input) override;

 private:
  void submitSelection(bool isNationalId);

  std::shared_ptr<SelectPersonaliConfirmationsUseCase> selectPersonalConfirmationUseCase_;
  // -1: no choice; 0: passport; 1: national ID.
  std::atomic<int> choice_{-1};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_MODEL_H_
