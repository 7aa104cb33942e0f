// The phone and e-mail lists of the update flow: the applicant's entries as the gateway lists them,
// make default and delete (after the cell's confirmation) ending the flow with one more list
// request, the add button's hide rule, exit back to the steps list, and a failed change.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/flows/update/items/update_contact_list_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_device_udid_view_controller.h"
#include "TalvexFramework/flows/update/items/update_password_view_controller.h"
#include "update/update_items_support.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;

// Counting requests to this route shows whether the phone list was asked for again.
constexpr const char* kPhones = "/update/UpdatePhoneInfo/GetApplicantPhones";

class ContactListTest : public UpdateItemsTest {
 protected:
  // Starts the flow and pushes the phone list screen; null if the flow does not start.
  std::shared_ptr<UpdateManageMobileNumbersViewController> openPhones() {
    if (!startUpdate()) return nullptr;
    return pushItem(std::make_shared<UpdateManageMobileNumbersViewController>());
  }
  // Finds the table by identifier, "phonesTableView" when the screen casts to the phone list and
  // "emailsTableView" otherwise, and returns the cell at index in section 0; null when there is no
  // table or the cell is not a UserDataItemView.
  std::shared_ptr<UserDataItemView> row(const std::shared_ptr<UpdateContactListScreen>& screen, int index) {
    auto table = std::dynamic_pointer_cast<platform::ui::UITableView>(
        find(std::dynamic_pointer_cast<UpdateManageMobileNumbersViewController>(screen) ? "phonesTableView"
                                                                                        : "emailsTableView"));
    return table ? std::dynamic_pointer_cast<UserDataItemView>(table->cellForRow({0, index})) : nullptr;
  }
};

TEST_P(ContactListTest, MakeDefaultEndsTheFlowAndReloadsTheList) {
  // Two phones, only the first of them default.
  useScenario(R"({"routes": {"/update/UpdatePhoneInfo/GetApplicantPhones": {"body": [
      {"phoneNumber": "01012345678", "isDefault": true}, {"phoneNumber": "01198765432", "isDefault": false}]},
      "/update/UpdatePhoneInfo/MakeDefault": {"body": {}}}})");
  auto screen = openPhones();
  ASSERT_TRUE(screen);
  // On the phone screen the control named approveButton carries the add-phone title.
  EXPECT_EQ(screen->approveButton.lock()->title(platform::ui::UIControlState::normal), localized("addPhone"));
  auto first = row(screen, 0);
  auto second = row(screen, 1);
  ASSERT_TRUE(first && second);
  // The default entry hides its make-default button; the other entry shows it.
  EXPECT_TRUE(first->makeDefaultButton.lock()->isHidden());
  EXPECT_FALSE(second->makeDefaultButton.lock()->isHidden());
  ASSERT_TRUE(second->makeDefaultButton.lock()->tap());
  pump();
  // The list is asked for again while the success popup shows.
  EXPECT_TRUE(waitFor([&] { return sentTo(kPhones) == 2; }));
  finishOnUpdateSuccess();
  // The make-default body holds only the chosen number.
  EXPECT_EQ(lastBody("/update/UpdatePhoneInfo/MakeDefault"), (Json{{"phoneNumber", "01198765432"}}));
  EXPECT_EQ(sentTo(kPhones), 2);
}

TEST_P(ContactListTest, TheAddButtonHidesAtExactlyFivePhonesAndMoreThanFourEmails) {
  // One row per check: which list, how many entries it returns, and whether the add control should
  // be hidden.
  struct Case {
    bool phones;
    int count;
    bool hidden;
  };
  // Phones: hidden at 5, shown at 6 and at 0. E-mails: hidden at 5, shown at 4.
  for (const Case c :
       {Case{true, 5, true}, Case{true, 6, false}, Case{false, 5, true}, Case{false, 4, false}, Case{true, 0, false}}) {
    // Builds count entries keyed "phoneNumber" or "email"; for count 2 that gives entry0 (default)
    // and entry1 (not default).
    Json list = Json::array();
    for (int i = 0; i < c.count; ++i) {
      list.push_back({{c.phones ? "phoneNumber" : "email", "entry" + std::to_string(i)}, {"isDefault", i == 0}});
    }
    const std::string route = c.phones ? kPhones : "/update/UpdateEmailInfo/GetApplicantEmails";
    // Each case replaces the scenario with one list route whose body is that list.
    useScenario(Json{{"routes", {{route, {{"body", list}}}}}}.dump());
    // The flow is started only for the first case; later cases push onto the same navigation after
    // the previous case has returned to the steps list.
    if (!navigation_) {
      ASSERT_TRUE(startUpdate());
    }
    std::shared_ptr<UpdateContactListScreen> screen;
    if (c.phones) {
      screen = pushItem(std::make_shared<UpdateManageMobileNumbersViewController>());
    } else {
      screen = pushItem(std::make_shared<UpdateManageEmailsViewController>());
    }
    ASSERT_TRUE(screen);
    // The add control is approveButton on the phone screen and addEmailButton on the e-mail
    // screen; the static casts match the type each screen was created with.
    auto add = c.phones
                   ? std::static_pointer_cast<UpdateManageMobileNumbersViewController>(screen)->approveButton.lock()
                   : std::static_pointer_cast<UpdateManageEmailsViewController>(screen)->addEmailButton.lock();
    // The streamed values name the failing case.
    EXPECT_EQ(add->isHidden(), c.hidden) << c.phones << " " << c.count;
    // Exit returns to the list of update steps.
    tap(c.phones ? "addPhoneButton" : "approveButton");
    ASSERT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
  }
  // Across all five cases the host hears neither a success nor a failure.
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_TRUE(host_->failures.empty());
}

TEST_P(ContactListTest, ARefusedDeleteKeepsTheListAndSendsNoReload) {
  // The list has two phones, and the Archieve route refuses with a 400 and a message.
  useScenario(R"({"routes": {"/update/UpdatePhoneInfo/GetApplicantPhones": {"body": [
      {"phoneNumber": "01012345678", "isDefault": true}, {"phoneNumber": "01198765432", "isDefault": false}]},
      "/update/UpdatePhoneInfo/Archieve": {"status": 400, "body": {"message": "Cannot delete"}}}})");
  auto screen = openPhones();
  ASSERT_TRUE(screen);
  auto second = row(screen, 1);
  // The test calls the row's deleteTapped callback with the number directly instead of tapping, so
  // the callback must be set.
  ASSERT_TRUE(second && second->deleteTapped);
  second->deleteTapped("01198765432");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "Cannot delete");
  tapFirst(shown);
  ASSERT_EQ(waitForScreen<UpdateManageMobileNumbersViewController>(), screen);
  // Still only the first list request: a refused delete triggers no reload.
  EXPECT_EQ(sentTo(kPhones), 1);
  // The delete body holds only the number passed to the callback.
  EXPECT_EQ(lastBody("/update/UpdatePhoneInfo/Archieve"), (Json{{"phoneNumber", "01198765432"}}));
}

// Same two runs, "local" and "staging".
INSTANTIATE_TEST_SUITE_P(Environments, ContactListTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing

namespace talvex::testing {
namespace {

// The shipped scenario files of these items refuse with the gateway's message; an ended session
// offers only "exit".
class ShippedScenarioTest : public UpdateItemsTest {};

// Each case loads a scenario file by name, pushes the matching list screen, and checks the popup's
// message and first button.
TEST_P(ShippedScenarioTest, EachRefusalShowsTheGatewaysMessage) {
  struct Case {
    const char* scenario;
    bool emails;
    const char* message;
  };
  // Two cases read the same contacts_refused file, once for the phone list and once for the e-mail
  // list; the third reads session_expired.
  for (const Case c : {Case{"contacts_refused", false, "The numbers cannot be listed now"},
                       Case{"contacts_refused", true, "The addresses cannot be listed now"},
                       Case{"session_expired", false, "The session has expired"}}) {
    useScenario(scenarioFile(c.scenario));
    // The flow is started only once; later cases push onto the steps list reached at the end of
    // the case before.
    if (!navigation_) {
      ASSERT_TRUE(startUpdate());
    }
    if (c.emails) {
      navigation_->pushViewController(std::make_shared<UpdateManageEmailsViewController>(), true);
    } else {
      navigation_->pushViewController(std::make_shared<UpdateManageMobileNumbersViewController>(), true);
    }
    // pump lets the pushed screen load and send its list request without any tap.
    pump();
    auto shown = waitForPopup();
    ASSERT_TRUE(shown) << c.scenario;
    EXPECT_EQ(shown->bodyText, c.message);
    // Only session_expired ends the session: its popup offers exit and closes the framework. The
    // refusals offer done and leave the list screen, which is then exited to the steps list.
    const bool ends = std::string(c.scenario) == "session_expired";
    EXPECT_EQ(shown->firstButtonTitle, localized(ends ? "exit" : "done"));
    tapFirst(shown);
    if (ends) {
      EXPECT_TRUE(waitFor([&] { return !frameworkShown(); }));
    } else {
      // The same exit identifiers as in the add-button test: "approveButton" on e-mails,
      // "addPhoneButton" on phones.
      tap(c.emails ? "approveButton" : "addPhoneButton");
      ASSERT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
    }
  }
}

TEST_P(ShippedScenarioTest, PasswordAndDeviceRefusals) {
  // Both scenario files are used in one flow, the device file replacing the password file part way
  // through.
  useScenario(scenarioFile("password_refused"));
  ASSERT_TRUE(startUpdate());
  auto password = pushItem(
      std::make_shared<UpdatePasswordViewController>(std::string("UpdatePasswordViewController"), frameworkBundle()));
  ASSERT_TRUE(password);
  // The same password typed twice meets the rules, so submit reaches the gateway.
  type("passwordTF", "Secret1!");
  type("reTypePasswordTF", "Secret1!");
  tap("submitButton");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "The new password was used before");
  tapFirst(shown);
  // After the refusal is dismissed the same password screen is on top again.
  ASSERT_EQ(waitForScreen<UpdatePasswordViewController>(), password);

  // The device screen sends its request on load, so its refusal popup appears without a tap.
  useScenario(scenarioFile("device_refused"));
  navigation_->pushViewController(std::make_shared<UpdateDeviceUDIDViewController>(
                                      std::string("UpdateDeviceUDIDViewController"), frameworkBundle()),
                                  true);
  pump();
  shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "This device belongs to another applicant");
  // The device refusal offers retry as its first button.
  EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
}

INSTANTIATE_TEST_SUITE_P(Environments, ShippedScenarioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
