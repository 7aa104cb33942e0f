#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_step_view_model.h"

#include "TalvexFramework/engine/app_configurations_view_model.h"

namespace talvex {

ContactStepViewModel::ContactStepViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel)
    : configurationViewModel_(std::move(configurationViewModel)) {}

std::optional<TalvexErrorSubject> ContactStepViewModel::error() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

void ContactStepViewModel::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(errorMutex_);
  error_ = std::move(error);
}

void ContactStepViewModel::setLoading(bool loading) const {
  if (isLoading_) isLoading_->send(loading);
}

void ContactStepViewModel::sendFailure(const platform::ErrorPtr& failure) const {
  auto shown = std::dynamic_pointer_cast<const TalvexError>(failure);
  if (!shown) shown = std::make_shared<UnExpectedError>("unExpectedError");
  if (auto errors = error()) errors->send(shown);
}

}  // namespace talvex
