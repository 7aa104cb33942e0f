/*
 * Exercises ending the framework with a failure through the base screen fixture, whose host
 * records each failure it is told about. Each test presents the framework from a splash screen,
 * finishes it in one of three ways, advances one tick, and then checks both the host's failure
 * list and that the framework is no longer shown. The three cases are an error carrying a message
 * key, an applicant closing the framework, and an init model that sets no listener.
 */
#include "TalvexFramework/uikit/base/finish_with_failure.h"

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "uikit/base_screen_support.h"

namespace talvex {
namespace {

class FinishWithFailureTest : public testing::BaseScreenTest {};

TEST_F(FinishWithFailureTest, ReportsTheMessageKeyAndClosesTheFramework) {
  auto splash = screen("splash");
  presentFramework(splash);
  ASSERT_TRUE(frameworkShown());

  // The checks come only after advance(1), so the finish is allowed to complete on a later tick
  // instead of inside this call.
  finishWithFailure(AuthError("authErrorMessage"), splash);
  advance(1);

  ASSERT_EQ(host_->failures.size(), 1u);
  // The report carries the error's message key exactly as given, with no lookup. The
  // applicant-closing case below differs on this point.
  EXPECT_EQ(host_->failures[0].errorMessage(), "authErrorMessage");
  // This failure is reported without an applicant id.
  EXPECT_FALSE(host_->failures[0].applicantId());
  EXPECT_FALSE(frameworkShown());
}

TEST_F(FinishWithFailureTest, AnApplicantWhoLeavesIsReportedInTheSessionsLanguage) {
  auto splash = screen("splash");
  presentFramework(splash);
  finishClosedByApplicant(splash);
  advance(1);
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), localized("closedByApplicant"));
  // This check rules out the raw key, so the message must have gone through the selected
  // language's table rather than a lookup that fell back to its key.
  EXPECT_NE(host_->failures[0].errorMessage(), "closedByApplicant");
  EXPECT_FALSE(frameworkShown());
}

TEST_F(FinishWithFailureTest, WithoutAListenerOnlyCloses) {
  // The init model set here lists no listener, so finishing is expected only to close the
  // framework and to leave the host's failure list empty.
  Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                         .tenantSecret = "secret",
                                                         .localizationCode = LocalizationEnum::en,
                                                         .talvexMode = TalvexMode::update,
                                                         .applicantId = "a",
                                                         .isEgyptionNationalId = true}));
  auto splash = screen("splash");
  presentFramework(splash);
  finishWithFailure(UnExpectedError("noConnection"), splash);
  advance(1);
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_FALSE(frameworkShown());
}

}  // namespace
}  // namespace talvex
