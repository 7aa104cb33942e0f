/*
 * Checks that TalvexInitModel validates its Arguments in a fixed order, throwing platform::NSError
 * whose domain holds the message and whose code is -1. When the arguments pass, the model stores
 * the host's values and fills defaults for absent ones. The tests also check that the model keeps
 * shared host objects alive and maps the public environment choice to InternalEnvironment. Further
 * checks cover the argument order of TalvexColors and show that success and error reports come
 * from internal factories.
 */
#include "TalvexFramework/core/config/talvex_init_model.h"

#include <gtest/gtest.h>

#include "platform/foundation/error.h"

namespace talvex {
namespace {

// A baseline that passes every check. Each case changes only what it names, so a thrown message
// can be traced to that change.
TalvexInitModel::Arguments validOnboarding() {
  return {.tenantId = "tenant",
          .tenantSecret = "secret",
          .localizationCode = LocalizationEnum::en,
          .talvexMode = TalvexMode::onboarding,
          .isEgyptionNationalId = true};
}

struct CheckCase {
  const char* name;
  TalvexInitModel::Arguments arguments;
  const char* message;  // nullptr: the record is built
};

std::vector<CheckCase> checkCases() {
  // Copies the baseline and applies the change; the table's lambdas use the comma operator to make
  // several assignments in one expression.
  auto with = [](auto change) {
    TalvexInitModel::Arguments a = validOnboarding();
    change(a);
    return a;
  };
  using A = TalvexInitModel::Arguments;
  // The order of messages is the contract: the tenant id is checked before the secret, both before
  // the mode, and for authentication the level of trust before the applicant. Only emptiness
  // counts, so a single space passes and a contract template id of 0 is accepted as present.
  return {
      {"bothTenantValuesEmptyNameTheId", with([](A& a) { a.tenantId = "", a.tenantSecret = ""; }),
       "tenant Id cannot be empty"},
      {"emptySecret", with([](A& a) { a.tenantSecret = ""; }), "tenant secret cannot be empty"},
      {"spaceIsNotEmpty", with([](A& a) { a.tenantId = " ", a.tenantSecret = " "; }), nullptr},
      {"tenantCheckedBeforeMode", with([](A& a) { a.tenantSecret = "", a.talvexMode = TalvexMode::update; }),
       "tenant secret cannot be empty"},
      {"updateWithoutApplicant", with([](A& a) { a.talvexMode = TalvexMode::update; }),
       "applicant id should be provided in case of update"},
      {"updateWithEmptyApplicant", with([](A& a) { a.talvexMode = TalvexMode::update, a.applicantId = ""; }),
       "applicant id should be provided in case of update"},
      {"updateWithoutStepsSucceeds", with([](A& a) { a.talvexMode = TalvexMode::update, a.applicantId = "app"; }),
       nullptr},
      {"signWithoutTemplate", with([](A& a) { a.talvexMode = TalvexMode::signContarct, a.applicantId = "app"; }),
       "applicant id and contract Template Id should be provided in case of sign contract"},
      {"signWithoutApplicant", with([](A& a) { a.talvexMode = TalvexMode::signContarct, a.contractTemplateId = 7; }),
       "applicant id and contract Template Id should be provided in case of sign contract"},
      {"signWithTemplateZero",
       with([](A& a) { a.talvexMode = TalvexMode::signContarct, a.applicantId = "app", a.contractTemplateId = 0; }),
       nullptr},
      {"authenticationWithNeither", with([](A& a) { a.talvexMode = TalvexMode::authentication; }),
       "level of trust should be provided in case of authentication"},
      {"authenticationWithEmptyTrust",
       with([](A& a) { a.talvexMode = TalvexMode::authentication, a.levelOffTrustId = "", a.applicantId = "app"; }),
       "level of trust should be provided in case of authentication"},
      {"authenticationWithEmptyApplicant",
       with([](A& a) { a.talvexMode = TalvexMode::authentication, a.levelOffTrustId = "1", a.applicantId = ""; }),
       "applicant id should be provided in case of authentication"},
      {"authenticationComplete",
       with([](A& a) { a.talvexMode = TalvexMode::authentication, a.levelOffTrustId = "1", a.applicantId = "a"; }),
       nullptr},
      {"forgetNeedsNothingMore", with([](A& a) { a.talvexMode = TalvexMode::forget; }), nullptr},
      {"valuesOfOtherModesAreIgnored",
       with([](A& a) { a.levelOffTrustId = "1", a.updateSteps = std::vector{TalvexUpdateTypes::email}; }), nullptr},
  };
}

TEST(TalvexInitModelTest, ChecksRunInOrderWithTheirMessages) {
  for (const CheckCase& c : checkCases()) {
    SCOPED_TRACE(c.name);
    if (c.message == nullptr) {
      EXPECT_NO_THROW(TalvexInitModel{c.arguments});
      continue;
    }
    try {
      TalvexInitModel model(c.arguments);
      // Reached only when the constructor returned instead of throwing.
      ADD_FAILURE() << "no error thrown";
    } catch (const platform::NSError& error) {
      // The check's message is compared against the error's domain, and every check shares code
      // -1.
      EXPECT_EQ(error.domain(), c.message);
      EXPECT_EQ(error.code(), -1);
    }
  }
}

TEST(TalvexInitModelTest, AbsentOptionalsTakeTheirDefaults) {
  // Only the required values are set, so every other accessor shows its default.
  TalvexInitModel model(validOnboarding());
  EXPECT_EQ(model.tenantId(), "tenant");
  EXPECT_EQ(model.localizationLanguage(), LocalizationEnum::en);
  EXPECT_TRUE(model.isEgyptionNationalId());
  EXPECT_FALSE(model.skipTutorial());
  // signContarctParam defaults to a present empty string, not to an absent value.
  EXPECT_EQ(model.signContarctParam(), std::optional<std::string>(""));
  // With no talvexEnviroment the environment is local, while talvexEnviroment itself stays absent.
  EXPECT_EQ(model.environment(), InternalEnvironment::local);
  EXPECT_FALSE(model.talvexEnviroment());
  EXPECT_EQ(model.contractSignatureMode(), TalvexContractSignatureMode::lowRiskVEK);
  EXPECT_EQ(model.signContarctApproach(), TalvexContractSignaturetApproach::applicant);
  EXPECT_FALSE(model.requestId());
  EXPECT_FALSE(model.exitStep());
  EXPECT_EQ(model.talvexCallback(), nullptr);
  EXPECT_EQ(model.talvexColors(), nullptr);
}

class RecordingCallBack : public TalvexCallBack {
 public:
  // Empty overrides: the object exists only to be held by the model.
  void talvexDidSucceed(const TalvexSuccessModel&) override {}
  void talvexDidFail(const TalvexErrorModel&) override {}
  void didInitializeRequest(const std::string&) override {}
};

TEST(TalvexInitModelTest, StoresTheHostValuesAndKeepsHostObjectsAlive) {
  auto listener = std::make_shared<RecordingCallBack>();
  // Only primary and appBlack are given; the seven optional colors in between are left empty.
  auto colors = std::make_shared<TalvexColors>(platform::ui::UIColor::white(), std::nullopt, std::nullopt, std::nullopt,
                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                               platform::ui::UIColor::black());
  TalvexInitModel::Arguments a = validOnboarding();
  a.talvexEnviroment = TalvexEnviroment::staging;
  a.talvexCallBack = listener;
  a.talvexColors = colors;
  a.skipTutorial = true;
  a.forcedDocumentType = TalvexForcedDocumentType::passport;
  a.requestId = "req";
  a.signContarctParam = "param";
  a.exitStep = StepType::password;
  a.contractTemplateId = 42;
  TalvexInitModel model(a);

  // A weak pointer watches the listener after the local owners are dropped. It stays unexpired
  // only if the model holds a share.
  std::weak_ptr<TalvexCallBack> weakListener = listener;
  listener.reset();
  colors.reset();
  EXPECT_FALSE(weakListener.expired());
  ASSERT_NE(model.talvexColors(), nullptr);
  EXPECT_EQ(model.talvexColors()->primary, platform::ui::UIColor::white());
  EXPECT_EQ(model.talvexColors()->appBlack, platform::ui::UIColor::black());
  // secondary was passed as nullopt and stays absent.
  EXPECT_FALSE(model.talvexColors()->secondary);
  EXPECT_EQ(model.environment(), InternalEnvironment::staging);
  EXPECT_TRUE(model.skipTutorial());
  // forceDocumnetType is the accessor for the forcedDocumentType argument.
  EXPECT_EQ(model.forceDocumnetType(), TalvexForcedDocumentType::passport);
  EXPECT_EQ(model.requestId(), "req");
  EXPECT_EQ(model.signContarctParam(), "param");
  EXPECT_EQ(model.exitStep(), StepType::password);
  EXPECT_EQ(model.contractTemplateId(), 42);
}

TEST(TalvexInitModelTest, EnvironmentFollowsTheHostChoice) {
  // internalEnvironment maps a missing choice to local and each named choice to its matching
  // value.
  EXPECT_EQ(internalEnvironment(std::nullopt), InternalEnvironment::local);
  EXPECT_EQ(internalEnvironment(TalvexEnviroment::staging), InternalEnvironment::staging);
  EXPECT_EQ(internalEnvironment(TalvexEnviroment::production), InternalEnvironment::production);
  TalvexInitModel::Arguments a = validOnboarding();
  a.talvexEnviroment = TalvexEnviroment::production;
  // The model's environment goes through the same mapping.
  EXPECT_EQ(TalvexInitModel(a).environment(), InternalEnvironment::production);
}

TEST(TalvexColorsTest, InitializerArgumentsLandInFieldsOfTheSameName) {
  using platform::ui::UIColor;
  // Each argument differs only in its first component, so a color landing in the wrong field fails
  // its comparison.
  auto c = [](double v) { return UIColor{v, 0, 0, 1}; };
  TalvexColors colors(c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9));
  EXPECT_EQ(colors.primary, c(1));
  EXPECT_EQ(colors.secondary, c(2));
  EXPECT_EQ(colors.appBackgroundColor, c(3));
  EXPECT_EQ(colors.textColor, c(4));
  EXPECT_EQ(colors.errorColor, c(5));
  EXPECT_EQ(colors.successColor, c(6));
  EXPECT_EQ(colors.warningColor, c(7));
  EXPECT_EQ(colors.appWhite, c(8));
  EXPECT_EQ(colors.appBlack, c(9));
}

TEST(ResultModelsTest, FrameworkBuiltReportsCarryTheirFields) {
  // Success and error reports are built through internal factories; the static_asserts check that
  // host code cannot build them from the same argument types.
  TalvexSuccessModel success = internal::makeSuccessModel("29001011234567", "applicant");
  EXPECT_EQ(success.documentNumber(), "29001011234567");
  EXPECT_EQ(success.applicantId(), "applicant");
  TalvexErrorModel error = internal::makeErrorModel("unExpectedError", std::nullopt);
  EXPECT_EQ(error.errorMessage(), "unExpectedError");
  EXPECT_FALSE(error.applicantId());
  static_assert(!std::is_constructible_v<TalvexSuccessModel, std::optional<std::string>, std::optional<std::string>>);
  static_assert(!std::is_constructible_v<TalvexErrorModel, std::string, std::optional<std::string>>);
}

}  // namespace
}  // namespace talvex
