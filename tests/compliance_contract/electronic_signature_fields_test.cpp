// The electronic-signature fields screen's validation: "Continue" checks the national ID, then the
// phone, then the e-mail, shows the first invalid field's message under it (leaving the others'
// labels as they were) and sends nothing until every field passes.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_fields_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_repository.h"
#include "platform/reactive/passthrough_subject.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {
namespace {

// Records what is sent; nothing ever answers.
class SilentSignatureRepository final : public ElectronicSignatureRepository {
 public:
  platform::reactive::AnyPublisher<EmptyResponseModel> insertElectronicSignature(
      const InsertElectronicSignatureUseCaseParams& params) override {
    sent.push_back(params);
    return inserts_.eraseToAnyPublisher();
  }
  platform::reactive::AnyPublisher<bool> checkCurrentRequestNationalId() override {
    return checks_.eraseToAnyPublisher();
  }
  // Ends the requests without a reply, as a session that goes away does.
  void finishAll() {
    inserts_.send(platform::reactive::Completion::finished());
    checks_.send(platform::reactive::Completion::finished());
  }
  std::vector<InsertElectronicSignatureUseCaseParams> sent;

 private:
  platform::reactive::PassthroughSubject<EmptyResponseModel> inserts_;
  platform::reactive::PassthroughSubject<bool> checks_;
};

class ElectronicSignatureFieldsTest : public BaseScreenTest {
 protected:
  ElectronicSignatureFieldsTest() {
    DIContainer::registerDependencies();  // the registry as an entry call fills it
    DIContainer::shared().registerService<InsertElectronicSignatureUseCase>(
        std::make_shared<InsertElectronicSignatureUseCase>(repository_), "InsertElectronicSignatureUseCase");
  }
  ~ElectronicSignatureFieldsTest() override {
    repository_->finishAll();
    pump();
    window_.reset();
    platform::dispatch::RunLoop::main().resetForTesting();
    AppConfigurationsViewModel::setShared(nullptr);
    DIContainer::shared().removeAll();
  }

  static void type(const std::shared_ptr<CustomTextField>& field, const std::string& text) {
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->tap());
    while (!field->text.empty()) ASSERT_TRUE(field->deleteBackward());
    if (!text.empty()) {
      ASSERT_TRUE(field->insertText(text));
    }
  }
  static std::string message(const std::weak_ptr<CustomTextField>& field) {
    return field.lock()->errorLabel->text.value_or("");
  }

  std::shared_ptr<SilentSignatureRepository> repository_ = std::make_shared<SilentSignatureRepository>();
};

TEST_F(ElectronicSignatureFieldsTest, TheFirstInvalidFieldShowsItsMessageAndNothingIsSent) {
  auto screen = std::make_shared<ElectronicSignatureFieldsViewController>();
  screen->fieldsList = {ESignatureFields::email, ESignatureFields::phoneNumber, ESignatureFields::nationalId};
  presentFramework(screen);
  const auto approve = [&] {
    ASSERT_TRUE(screen->approveButton.lock()->tap());
    pump();
  };

  // Nothing typed: the national ID comes first, the other labels stay empty.
  approve();
  EXPECT_EQ(message(screen->nationalIdTF), "This field is required");
  EXPECT_EQ(message(screen->phoneTF), "");
  EXPECT_EQ(message(screen->emailTF), "");

  // An e-mail typed wrong shows its message at once; the empty national ID still blocks first and
  // the e-mail's label keeps what its last edit left.
  type(screen->emailTF.lock(), "ab@x");
  EXPECT_EQ(message(screen->emailTF), "Invalid mail");
  type(screen->nationalIdTF.lock(), "");
  approve();
  EXPECT_EQ(message(screen->nationalIdTF), "This field is required");
  EXPECT_EQ(message(screen->emailTF), "Invalid mail");

  // A national ID of 13 characters, then the phone never typed, then the e-mail.
  type(screen->nationalIdTF.lock(), "2990101123456");
  approve();
  EXPECT_EQ(message(screen->nationalIdTF), "Invalid national ID. It must be 14 digits");
  type(screen->nationalIdTF.lock(), "29901011234567");
  approve();
  EXPECT_EQ(message(screen->phoneTF), "This field is required");
  type(screen->phoneTF.lock(), "01001234567");
  approve();
  EXPECT_EQ(message(screen->emailTF), "Invalid mail");
  EXPECT_TRUE(repository_->sent.empty());

  type(screen->emailTF.lock(), "ab@x.io");
  approve();
  ASSERT_EQ(repository_->sent.size(), 1u);
  EXPECT_EQ(repository_->sent[0].status, 2);
  EXPECT_EQ(repository_->sent[0].nationalId, "29901011234567");
  EXPECT_EQ(repository_->sent[0].phoneNumber, "01001234567");
  EXPECT_EQ(repository_->sent[0].email, "ab@x.io");
}

}  // namespace
}  // namespace talvex::testing
