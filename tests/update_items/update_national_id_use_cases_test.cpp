// The national-ID item's use cases: what each hands the update repository.
#include <gtest/gtest.h>

#include <vector>

#include "TalvexFramework/flows/update/items/update_national_id_use_cases.h"
#include "platform/reactive/just.h"

namespace talvex {
namespace {

using platform::reactive::AnyPublisher;
using platform::reactive::Just;

// Records the order of calls and the parameters of each model; every method replies at once with a
// single success value, so each subscriber gets its reply within execute and sink.
class RecordingRepository final : public UpdateNationalIdRepository {
 public:
  AnyPublisher<UploadNationalIdImageResponseModel> uploadFrontImage(const UploadDocumentRequestModel& model) override {
    calls.push_back("front");
    uploads.push_back(model.parameters());
    return Just(UploadNationalIdImageResponseModel{.isSuccess = true}).eraseToAnyPublisher();
  }
  AnyPublisher<EmptyResponseModel> approveFrontImage(const ApproveFrontNationalIdRequestModel& model) override {
    calls.push_back("approveFront");
    approvals.push_back(model.parameters());
    return Just(EmptyResponseModel{}).eraseToAnyPublisher();
  }
  AnyPublisher<UploadNationalIdImageResponseModel> uploadBackImage(const UploadDocumentRequestModel& model) override {
    calls.push_back("back");
    uploads.push_back(model.parameters());
    return Just(UploadNationalIdImageResponseModel{.isSuccess = true}).eraseToAnyPublisher();
  }
  AnyPublisher<EmptyResponseModel> approveBackImage() override {
    calls.push_back("approveBack");
    return Just(EmptyResponseModel{}).eraseToAnyPublisher();
  }
  std::vector<std::string> calls;
  std::vector<Parameters> uploads;
  std::vector<Parameters> approvals;
};

TEST(UpdateNationalIdUseCasesTest, UploadsCarryTheImageAndOnlyAGivenCustomerIdAndApprovalsTheirRecords) {
  auto repository = std::make_shared<RecordingRepository>();
  // Counts replies from all four use cases; four means each delivered exactly one value.
  int replies = 0;
  auto count = [&replies](const auto&) { ++replies; };
  auto ignore = [](const platform::reactive::Completion&) {};
  // Holds the subscriptions until the end of the test.
  platform::reactive::Cancellables held;

  // A capture file that cannot be read still sends the upload, with the empty image text.
  UpdateUploadFrontImageUseCase(repository).execute({.customerId = std::nullopt, .image = "file:///nowhere.png"})
      .sink(ignore, count).store(held);
  // A given customer id is sent with the upload, while text that is not a URL also yields the
  // empty image.
  UpdateNationalIdUploadBackImageUseCase(repository).execute({.customerId = "77", .image = "not a url"})
      .sink(ignore, count).store(held);
  // The name has a leading space and a double space inside it.
  UpdateNationalIdApproveFrontUseCase(repository).execute({.fullNameEn = " Omar  Nabil"}).sink(ignore, count).store(held);
  // The back approval takes no parameters, since its repository call has no model.
  UpdateNationalIdApproveBackUseCase(repository).execute({}).sink(ignore, count).store(held);

  EXPECT_EQ(replies, 4);
  // The calls appear in the order the use cases were executed, so each reached the repository at
  // once.
  EXPECT_EQ(repository->calls, (std::vector<std::string>{"front", "back", "approveFront", "approveBack"}));
  ASSERT_EQ(repository->uploads.size(), 2u);
  // With no customer id the upload carries only the image key.
  EXPECT_EQ(repository->uploads[0], (Parameters{{"image", ""}}));
  EXPECT_EQ(repository->uploads[1], (Parameters{{"customerId", "77"}, {"image", ""}}));
  ASSERT_EQ(repository->approvals.size(), 1u);
  // The full name is kept as given, while the first and family names come from it without the
  // empty pieces the extra spaces create.
  EXPECT_EQ(repository->approvals[0],
            (Parameters{{"fullNameEn", " Omar  Nabil"}, {"firstNameEn", "Omar"}, {"familyNameEn", "Nabil"}}));
}

}  // namespace
}  // namespace talvex
