/*
 * Runs the verified list's three kinds of request: load, change (make default or delete), and
 * approve. Each one returns early when beginRequest() refuses. A load replaces the stored rows
 * under rowsMutex_ and publishes ItemsFetched. A change that completes without failure keeps the
 * loader on and starts a load, so the list on screen reflects the change. An approval only
 * publishes its success. Every subscription captures a RequestHold, never `this`, and is stored in
 * cancellables_.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

std::vector<ContactRow> VerifiedContactsViewModel::rows() const {
  // The lock pairs with the write in getItems's value handler on the reply's queue. The caller
  // gets its own copy, so the lock is released before the screen reads the rows.
  std::lock_guard lock(rowsMutex_);
  return rows_;
}

void VerifiedContactsViewModel::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const VerifiedContactsInput::MakeDefault& c) {
                   // The request publisher is built before change() checks beginRequest(), so a
                   // tap while a request runs is dropped here, before the call is built.
                   if (!isRequestInFlight())
                     change(makeDefaultRequest(c.value), VerifiedContactsOutput::DefaultChangedSuccessfully{});
                 },
                 [this](const VerifiedContactsInput::Delete& c) {
                   if (!isRequestInFlight())
                     change(deleteRequest(c.value), VerifiedContactsOutput::DeletedChangedSuccessfully{});
                 },
                 [this](const VerifiedContactsInput::Approve&) { approve(); },
                 [this](const VerifiedContactsInput::GetItems&) { getItems(); },
             },
             input);
}

void VerifiedContactsViewModel::getItems() {
  if (!beginRequest()) return;
  // shared_from_this() needs the view model to be owned by a shared_ptr.
  const RequestHold self(shared_from_this());
  fetchRequest()
      .sink([self](const Completion& completion) { self->endRequest(completion); },
            [self](const std::vector<ContactRow>& rows) {
              {
                std::lock_guard lock(self->rowsMutex_);
                // The whole vector is replaced at once, so rows() returns either the old list or
                // the new one, never a mix.
                self->rows_ = rows;
              }
              // Published after the lock is released: a handler that calls rows() on this thread
              // would otherwise lock the non-recursive mutex twice.
              self->publish(VerifiedContactsOutput::ItemsFetched{});
            })
      .store(cancellables_);
}

void VerifiedContactsViewModel::change(platform::reactive::AnyPublisher<EmptyResponseModel> request, Output done) {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  request
      .sink(
          [self](const Completion& completion) {
            if (completion.isFailure()) {
              self->endRequest(completion);
              return;
            }
            // The loader stays on until the new list has come.
            self->endRequestKeepingLoader();
            self->getItems();
          },
          [self, done](const EmptyResponseModel&) { self->publish(done); })
      .store(cancellables_);
}

void VerifiedContactsViewModel::approve() {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  approveRequest()
      .sink([self](const Completion& completion) { self->endRequest(completion); },
            [self](const EmptyResponseModel&) { self->publish(VerifiedContactsOutput::ApprovedSuccessfully{}); })
      .store(cancellables_);
}

}  // namespace talvex
