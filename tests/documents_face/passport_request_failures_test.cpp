// What the passport review shows for a failed request: the gateway's failures as they come in
// onboarding, as scan errors on the update flow's rescan, and a reply that does not decode always
// as "unExpectedError" (never a scan error named "unExpectedError"); the loader ends first.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/flows/update/items/update_passport_screens.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"
#include "TalvexFramework/steps/documents_face/passport/passport_view_models.h"
#include "platform/reactive/just.h"

namespace talvex {
namespace {

using platform::reactive::AnyPublisher;
using platform::reactive::Completion;
using platform::reactive::Fail;

// A reply failure whose description is "keyNotFound". The cases expect it to be shown as
// UnExpectedError with the message "unExpectedError", so this description never becomes the shown
// message.
struct UndecodableReply : platform::Error {
  std::string description() const override { return "keyNotFound"; }
};

// Both calls fail with `failure`.
class FailingCalls final : public UploadPassportCall, public ApprovePassportCall {
 public:
  // One stored failure serves both execute overloads. Whichever call the input triggers, the
  // upload on a rescan or the approval on an approve, it fails with the same error.
  explicit FailingCalls(platform::ErrorPtr failure) : failure_(std::move(failure)) {}
  AnyPublisher<UploadPassportImageResponseModel> execute(const UploadPassportImageUseCaseParams&) override {
    return Fail<UploadPassportImageResponseModel>(failure_).eraseToAnyPublisher();
  }
  AnyPublisher<EmptyResponseModel> execute(const ApprovePassportUseCaseParams&) override {
    return Fail<EmptyResponseModel>(failure_).eraseToAnyPublisher();
  }

 private:
  platform::ErrorPtr failure_;
};

// Model chooses between the onboarding review and the update review. The same FailingCalls object
// fills both call slots, so either request fails with `failure`. Each review gets a new
// CustomerSharedData, so no case sees state left by an earlier one.
template <class Model>
std::shared_ptr<PassportDataViewModel> makeReview(const platform::ErrorPtr& failure) {
  auto calls = std::make_shared<FailingCalls>(failure);
  return std::make_shared<Model>(TalvexErrorSubject(), LoadingSubject(), calls, nullptr, calls,
                                 std::make_shared<CustomerSharedData>());
}

TEST(PassportRequestFailuresTest, EachFailureIsShownAsItsScreenShowsIt) {
  const auto refused = std::make_shared<const ServerError>("Refused");
  const auto undecodable = std::make_shared<const UndecodableReply>();
  const PassportDataInput::Value rescan = PassportDataInput::Rescan{"file:///passportImage"};
  const PassportDataInput::Value approve = PassportDataInput::ApprovePassport{"name"};
  struct Case {
    const char* what;
    bool update;
    PassportDataInput::Value input;
    platform::ErrorPtr failure;
    // This is compared with typeid of the shown error, which gives its dynamic type. A subclass of
    // the expected type would therefore not match.
    const std::type_info& shownType;
    std::string shownMessage;
  };
  // Onboarding passes the gateway's ServerError through unchanged. The update flow's rescan turns
  // it into a ScanError that keeps the "Refused" text. The update approval keeps the ServerError.
  // An undecodable reply becomes UnExpectedError on both flows.
  const std::vector<Case> cases = {
      {"onboarding rescan refused", false, rescan, refused, typeid(ServerError), "Refused"},
      {"onboarding rescan undecodable", false, rescan, undecodable, typeid(UnExpectedError), "unExpectedError"},
      {"update rescan refused", true, rescan, refused, typeid(ScanError), "Refused"},
      {"update rescan undecodable", true, rescan, undecodable, typeid(UnExpectedError), "unExpectedError"},
      {"update approval refused", true, approve, refused, typeid(ServerError), "Refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto review =
        c.update ? makeReview<UpdatePassportDataViewModel>(c.failure) : makeReview<PassportDataViewModel>(c.failure);
    // These are declared inside the loop, so each case collects its own events and subscriptions.
    platform::reactive::Cancellables subscriptions;
    std::vector<std::string> events;
    std::shared_ptr<const TalvexError> shown;
    // The loading sink writes true as "loading" and false as "loaded". Both sinks are attached
    // before transform and send, so no event is missed.
    review->isLoading()
        ->eraseToAnyPublisher()
        .sink([](const Completion&) {}, [&events](bool loading) { events.push_back(loading ? "loading" : "loaded"); })
        .store(subscriptions);
    review->error()
        ->eraseToAnyPublisher()
        .sink([](const Completion&) {},
              [&](const std::shared_ptr<const TalvexError>& error) {
                events.push_back("error");
                shown = error;
              })
        .store(subscriptions);
    platform::reactive::PassthroughSubject<PassportDataInput::Value> input;
    review->transform(input.eraseToAnyPublisher(), subscriptions);
    input.send(c.input);
    // The loader must be switched off before the error is published; an error seen while loading
    // would break this order.
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "loaded", "error"}));
    ASSERT_TRUE(shown);
    // typeid needs the referenced object rather than the shared_ptr; otherwise it would name the
    // pointer type.
    const TalvexError& shownError = *shown;
    EXPECT_EQ(typeid(shownError), c.shownType);
    EXPECT_EQ(shown->message(), c.shownMessage);
    // After the failure the review must report no request in flight, so another rescan or approval
    // can be started.
    EXPECT_FALSE(review->isRequestInFlight());
  }
}

}  // namespace
}  // namespace talvex
