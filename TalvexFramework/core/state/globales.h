// The process-wide state of the current session: the host's configuration record,
// the close flag, the host's presenter and the customer record of the last
// identity-document upload.
//
// Thread contract: every operation may be called on any thread. The entry writes on
// the main queue; the request id and the customer record are written on the URL
// session's queue while screens read on the main queue, so the fields sit behind one
// lock and are handed out as copies, never as references into the object.
#ifndef TALVEXFRAMEWORK_CORE_STATE_GLOBALES_H_
#define TALVEXFRAMEWORK_CORE_STATE_GLOBALES_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "platform/reactive/current_value_subject.h"

namespace platform::ui {
class UIViewController;
}  // namespace platform::ui

namespace talvex {

struct CustomerDataModel;

class Globales {
 public:
  // The single instance, created at the first call and never replaced.
  static Globales& shared();

  Globales(const Globales&) = delete;
  Globales& operator=(const Globales&) = delete;

  // A copy of the current record; nullopt only before the first entry call.
  std::optional<TalvexInitModel> talvexInitModel() const;
  // A copy of the current record for readers that cannot run without one: an absent
  // record is a programming error and stops the process.
  TalvexInitModel requireInitModel() const;
  // The two fields every request is built from, read together from the current record (so
  // both come from the same entry call) without copying the rest of it. Fatal without a record.
  struct RequestFields {
    InternalEnvironment environment;
    LocalizationEnum language;
  };
  RequestFields requireRequestFields() const;
  // The entry's write: replaces the record (releasing the earlier listener and colours).
  void setTalvexInitModel(std::optional<TalvexInitModel> model);
  // Stores the request id that the server returned in the current record, leaving every
  // other field as it is. Does nothing when there is no record.
  void updateRequestId(std::optional<std::string> requestId);

  // Close flag of the session; false whenever a session runs. Published: a change is
  // sent to the subscribers of closeSDKPublisher().
  bool closeSDK() const { return closeSDK_.value(); }
  void setCloseSDK(bool value) { closeSDK_.send(value); }
  platform::reactive::AnyPublisher<bool> closeSDKPublisher() const { return closeSDK_.eraseToAnyPublisher(); }

  // The screen that the host gave the entry to present the framework (strong reference).
  std::shared_ptr<platform::ui::UIViewController> presenterVC() const;
  void setPresenterVC(std::shared_ptr<platform::ui::UIViewController> presenter);

  // The customer record of the last identity-document upload of the process. Nothing
  // clears it, the entry included: a later session still finds it (an update session reports
  // its success with the document number of the record an earlier run left).
  std::shared_ptr<const CustomerDataModel> customerData() const;
  void setCustomerData(std::shared_ptr<const CustomerDataModel> customerData);

 private:
  Globales() = default;

  mutable std::mutex mutex_;
  std::optional<TalvexInitModel> talvexInitModel_;
  platform::reactive::CurrentValueSubject<bool> closeSDK_{false};
  std::shared_ptr<platform::ui::UIViewController> presenterVC_;
  std::shared_ptr<const CustomerDataModel> customerData_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STATE_GLOBALES_H_
