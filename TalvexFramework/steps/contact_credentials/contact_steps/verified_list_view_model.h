// The verified list of the phone and e-mail steps over the step's four calls: `Get` answers the
// list of `Record`s (the number or address in `Record::*kText`), `SetDefault` and `Delete` take
// the entry's text as their one parameter, `Approve` has none.
//
//   class ManageEmailsViewModel final
//       : public VerifiedListViewModel<ApproveEmailsUseCase, GetVerifiedEmailsUseCase, SetDefaultEmailUseCase,
//                                      DeleteEmailUseCase, VerifiedEmail, &VerifiedEmail::email> {...};
//
// Thread contract: as VerifiedContactsViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_LIST_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_LIST_VIEW_MODEL_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"

namespace talvex {

template <class Approve, class Get, class SetDefault, class Delete, class Record, std::string Record::* kText>
class VerifiedListViewModel : public VerifiedContactsViewModel {
 public:
  VerifiedListViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                        std::shared_ptr<Approve> approveUseCase, std::shared_ptr<Get> getUseCase,
                        std::shared_ptr<SetDefault> setDefaultUseCase, std::shared_ptr<Delete> deleteUseCase)
      : VerifiedContactsViewModel(std::move(configurationViewModel)),
        approveUseCase_(std::move(approveUseCase)),
        getUseCase_(std::move(getUseCase)),
        setDefaultUseCase_(std::move(setDefaultUseCase)),
        deleteUseCase_(std::move(deleteUseCase)) {}

  // The entries of the last list reply, as the gateway's records.
  std::vector<Record> records() const {
    std::vector<Record> records;
    for (const auto& row : rows()) {
      Record record;
      record.*kText = row.text;
      record.isDefault = row.isDefault;
      records.push_back(std::move(record));
    }
    return records;
  }

 protected:
  platform::reactive::AnyPublisher<std::vector<ContactRow>> fetchRequest() override {
    return getUseCase_->execute({}).map([](const std::vector<Record>& records) {
      std::vector<ContactRow> rows;
      for (const auto& record : records) rows.push_back({record.*kText, record.isDefault});
      return rows;
    });
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> makeDefaultRequest(const std::string& value) override {
    return setDefaultUseCase_->execute({value});
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> deleteRequest(const std::string& value) override {
    return deleteUseCase_->execute({value});
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> approveRequest() override {
    return approveUseCase_->execute({});
  }

 private:
  const std::shared_ptr<Approve> approveUseCase_;
  const std::shared_ptr<Get> getUseCase_;
  const std::shared_ptr<SetDefault> setDefaultUseCase_;
  const std::shared_ptr<Delete> deleteUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_LIST_VIEW_MODEL_H_
