/*
 * Implements the Globales accessors. Each one holds mutex_ for its whole read or write and returns
 * a copy or a shared pointer, so no caller keeps a reference into guarded state. Setters swap the
 * new value in, so the old value is destroyed after the lock is released.
 */
#include "TalvexFramework/core/state/globales.h"

#include "TalvexFramework/core/fatal_error.h"

namespace talvex {

Globales& Globales::shared() {
  // The object is never deleted, so its destructor never runs, not even at exit.
  static Globales* const instance = new Globales();  // lives for the whole process
  return *instance;
}

std::optional<TalvexInitModel> Globales::talvexInitModel() const {
  std::lock_guard lock(mutex_);
  return talvexInitModel_;
}

TalvexInitModel Globales::requireInitModel() const {
  std::optional<TalvexInitModel> model = talvexInitModel();
  // talvexInitModel() takes the copy under the lock; the check and the move then work on that copy
  // outside the lock.
  if (!model) fatalError("Globales: talvexInitModel is read before the entry call stored one");
  return std::move(*model);
}

Globales::RequestFields Globales::requireRequestFields() const {
  std::lock_guard lock(mutex_);
  if (!talvexInitModel_) fatalError("Globales: talvexInitModel is read before the entry call stored one");
  return {talvexInitModel_->environment(), talvexInitModel_->localizationLanguage()};
}

void Globales::setTalvexInitModel(std::optional<TalvexInitModel> model) {
  std::optional<TalvexInitModel> previous;
  {
    std::lock_guard lock(mutex_);
    // The swap moves the stored record into previous before the new one is moved in, so previous
    // is destroyed at return, after the lock scope has closed.
    previous.swap(talvexInitModel_);
    talvexInitModel_ = std::move(model);
  }
  // The earlier record (and the host objects it holds) is released outside the lock.
}

void Globales::updateRequestId(std::optional<std::string> requestId) {
  std::lock_guard lock(mutex_);
  // Without a record the id is dropped, and a record set later does not receive it.
  if (talvexInitModel_) talvexInitModel_->requestId_ = std::move(requestId);
}

std::shared_ptr<platform::ui::UIViewController> Globales::presenterVC() const {
  std::lock_guard lock(mutex_);
  return presenterVC_;
}

void Globales::setPresenterVC(std::shared_ptr<platform::ui::UIViewController> presenter) {
  std::lock_guard lock(mutex_);
  // After the swap the parameter holds the old presenter, and it is destroyed only after lock, a
  // local, has released the mutex.
  presenterVC_.swap(presenter);  // the earlier presenter is released after the lock
}

std::shared_ptr<const CustomerDataModel> Globales::customerData() const {
  std::lock_guard lock(mutex_);
  return customerData_;
}

void Globales::setCustomerData(std::shared_ptr<const CustomerDataModel> customerData) {
  std::lock_guard lock(mutex_);
  // As with the presenter, the earlier record goes with the parameter after unlocking; passing
  // nullptr clears the record.
  customerData_.swap(customerData);
}

}  // namespace talvex
