// The tutorial card of a step: its image base name and its text in the session language.
#ifndef TALVEXFRAMEWORK_CORE_STEPS_STEP_TYPE_MODEL_H_
#define TALVEXFRAMEWORK_CORE_STEPS_STEP_TYPE_MODEL_H_

#include <cstdint>
#include <optional>
#include <string>

#include "TalvexFramework/core/steps/registration_step_setting_type.h"
#include "TalvexFramework/core/steps/step_type.h"

namespace talvex {

struct StepTypeModel {
  std::string storyBoardName;  // carried, read by nothing
  std::string stringValue;     // carried, read by nothing
  std::int64_t typeId = 0;     // carried, read by nothing
  // Base name of the card's images in the framework bundle.
  std::string imagePath;
  // The card's text; the tutorial looks it up once more before showing it.
  std::string text;
  // Always absent on the cards built here.
  std::optional<StepType> stepType = std::nullopt;

  friend bool operator==(const StepTypeModel&, const StepTypeModel&) = default;
};

// The card of a step type, its text looked up in the session language at the call.
StepTypeModel stepTypeModel(StepType type);

// The card of a document setting of a personal-confirmation step. nationalIdAndPassport
// has no card of its own (the tutorial shows the nationalIdOnly and passportOnly cards
// instead), so it gives nullopt.
std::optional<StepTypeModel> stepTypeModel(RegistrationStepSettingType setting);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STEPS_STEP_TYPE_MODEL_H_
