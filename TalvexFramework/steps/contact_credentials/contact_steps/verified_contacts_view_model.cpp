#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

std::vector<ContactRow> VerifiedContactsViewModel::rows() const {
  std::lock_guard lock(rowsMutex_);
  return rows_;
}

void VerifiedContactsViewModel::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const VerifiedContactsInput::MakeDefault& c) {
                   if (!isBusy())
                     change(makeDefaultRequest(c.value), VerifiedContactsOutput::DefaultChangedSuccessfully{});
                 },
                 [this](const VerifiedContactsInput::Delete& c) {
                   if (!isBusy()) change(deleteRequest(c.value), VerifiedContactsOutput::DeletedChangedSuccessfully{});
                 },
                 [this](const VerifiedContactsInput::Approve&) { approve(); },
                 [this](const VerifiedContactsInput::GetItems&) { getItems(); },
             },
             input);
}

void VerifiedContactsViewModel::getItems() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  fetchRequest()
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->setLoading(false);
            if (completion.isFailure()) self->sendFailure(completion.error());
          },
          [self](const std::vector<ContactRow>& rows) {
            {
              std::lock_guard lock(self->rowsMutex_);
              self->rows_ = rows;
            }
            self->publish(VerifiedContactsOutput::ItemsFetched{});
          })
      .store(cancellables_);
}

void VerifiedContactsViewModel::change(platform::reactive::AnyPublisher<EmptyResponseModel> request, Output done) {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  request
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            if (completion.isFailure()) {
              self->setLoading(false);
              self->sendFailure(completion.error());
              return;
            }
            // The loader stays on until the new list has come.
            self->getItems();
          },
          [self, done](const EmptyResponseModel&) { self->publish(done); })
      .store(cancellables_);
}

void VerifiedContactsViewModel::approve() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  approveRequest()
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->setLoading(false);
            if (completion.isFailure()) self->sendFailure(completion.error());
          },
          [self](const EmptyResponseModel&) { self->publish(VerifiedContactsOutput::ApprovedSuccessfully{}); })
      .store(cancellables_);
}

}  // namespace talvex
