/*
 * Holds the applicant's document choice and sends it to the server on submit. A selection input
 * only stores the choice in an atomic int. A submit with a choice calls the selection use case and
 * publishes SelectionDoneSuccessfully when the reply arrives.
 */
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

// Maps the stored int to the public form. For example, -1 gives an empty optional, 0 gives false
// (passport) and 1 gives true.
std::optional<bool> NationalIdOrPassportViewModel::isNationalId() const {
  int choice = choice_.load();
  if (choice < 0) return std::nullopt;
  return choice == 1;
}

void NationalIdOrPassportViewModel::handle(const NationalIdOrPassportInput::Value& input) {
  std::visit(Overloaded{
                 [this](const NationalIdOrPassportInput::SelectionChanged& s) { choice_ = s.isNationalId ? 1 : 0; },
                 [this](const NationalIdOrPassportInput::SubmitTapped&) {
                   // A submit with no choice yet stops here and sends no request.
                   if (auto chosen = isNationalId()) submitSelection(*chosen);
                 },
             },
             input);
}

void NationalIdOrPassportViewModel::submitSelection(bool isNationalId) {
  // When beginRequest refuses, this returns. That refusal is what makes a second submit during a
  // request in flight do nothing.
  if (!beginRequest()) return;
  RequestHold<NationalIdOrPassportViewModel> hold(
      std::static_pointer_cast<NationalIdOrPassportViewModel>(InputOutputViewModel::shared_from_this()));
  selectPersonalConfirmationUseCase_->execute({isNationalId})
      .sink(requestEnd(),
            [hold](const SelectPersonalConfirmationResponseModel&) {
              // The closure reaches the view model through hold, which is built from a shared
              // pointer to it, rather than through this.
              hold->publish(NationalIdOrPassportOutput::SelectionDoneSuccessfully{});
            })
      .store(cancellables_);
}

}  // namespace talvex
