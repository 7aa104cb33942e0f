// The view model of the verified lists of the phone and e-mail steps: it loads the list, makes
// an entry the default or deletes it (each followed at once by a new load, the loader staying
// on), and approves the list, which ends the step.
//
// Thread contract: inputs on the main queue; replies on the URL session's queue, where outputs,
// isLoading and error are sent and the list is replaced (under a lock: the screen reads it on the
// main queue).
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_CONTACTS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_CONTACTS_VIEW_MODEL_H_

#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_step_view_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

// One entry as the list shows it: the number or the address, and whether it is the default.
struct ContactRow {
  std::string text;
  bool isDefault = false;
  bool operator==(const ContactRow&) const = default;
};

struct VerifiedContactsInput {
  struct MakeDefault {
    std::string value;
  };
  struct Delete {
    std::string value;
  };
  struct Approve {};
  struct GetItems {};
};
struct VerifiedContactsOutput {
  struct ApprovedSuccessfully {};
  struct DefaultChangedSuccessfully {};
  struct DeletedChangedSuccessfully {};
  struct ItemsFetched {};
};

class VerifiedContactsViewModel
    : public ContactStepViewModel,
      public InputOutputViewModel<
          VerifiedContactsViewModel,
          std::variant<VerifiedContactsInput::MakeDefault, VerifiedContactsInput::Delete,
                       VerifiedContactsInput::Approve, VerifiedContactsInput::GetItems>,
          std::variant<VerifiedContactsOutput::ApprovedSuccessfully, VerifiedContactsOutput::DefaultChangedSuccessfully,
                       VerifiedContactsOutput::DeletedChangedSuccessfully, VerifiedContactsOutput::ItemsFetched>> {
 public:
  using Input = InputType;
  using Output = OutputType;
  using ContactStepViewModel::ContactStepViewModel;

  // The entries of the last list reply; empty before the first.
  std::vector<ContactRow> rows() const;

 protected:
  void handle(const Input& input) override;
  virtual platform::reactive::AnyPublisher<std::vector<ContactRow>> fetchRequest() = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> makeDefaultRequest(const std::string& value) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> deleteRequest(const std::string& value) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> approveRequest() = 0;

 private:
  void getItems();
  // A change, then a new load when it succeeds.
  void change(platform::reactive::AnyPublisher<EmptyResponseModel> request, Output done);
  void approve();

  mutable std::mutex rowsMutex_;
  std::vector<ContactRow> rows_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_CONTACTS_VIEW_MODEL_H_
