// The update mode walked as an applicant walks it, in the local and the staging environment: the
// hub's list for the session's items, a tap on an item, the gate the gateway names, a passed gate
// pushing the item's screen (a stand-in until the item screens exist), refused gates, and the
// lists that fail, do not decode or are empty.
#include "update/update_walk_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
using platform::device::AVAuthorizationStatus;
using platform::device::AVCaptureDevice;
using Type = TalvexUpdateTypes;
namespace demo = gateway::demo;

// An empty subclass so the tests that run in both environments get a suite name of their own,
// apart from the TEST_F tests of UpdateWalkTest; the instantiation below runs each of them once
// locally and once against staging.
class UpdateModeWalkTest : public UpdateWalkTest {};

// The hub lists the session's items in the order given, without dropping repeats, and then adds
// the device row itself; the device is not one of the items sent to the gateway.
TEST_P(UpdateModeWalkTest, TheSessionsItemsAreListedWithTheDeviceAddedLast) {
  // Phone is given twice so that the row list and the token body both show that repeats are kept
  // rather than merged.
  startUpdate(std::vector{Type::phone, Type::password, Type::phone});
  auto shown = hub();
  ASSERT_TRUE(shown);
  EXPECT_EQ(rowTitles(*shown), (std::vector<std::string>{updateTypeTitle(Type::phone), updateTypeTitle(Type::password),
                                                         updateTypeTitle(Type::phone), updateTypeTitle(Type::device)}));
  // The device row's title is the localized "updateDevice" text, so the last expected title does
  // not come from the items that were passed in.
  EXPECT_EQ(updateTypeTitle(Type::device), localized("updateDevice"));
  EXPECT_EQ(shown->textLbl.lock()->text, localized("youCanChooseOneOption"));
  // After a list loads, retry and exit stay hidden; they only appear after a failed list (see the
  // failing-list tests below).
  EXPECT_TRUE(shown->retryButton.lock()->isHidden());
  EXPECT_TRUE(shown->exitButton.lock()->isHidden());
  // Exactly one session-token call is made per entry call, and it carries the requested items.
  const auto tokenCall = requestsTo("/Auth/GenerateUpdateRequestSessionToken");
  ASSERT_EQ(tokenCall.size(), 1u);
  // The token body holds the raw values in the order given: the test expects phone as 3 and
  // password as 8, and no entry for the device.
  EXPECT_EQ(bodyOf(tokenCall[0]).at("updateSteps"), json({3, 8, 3}));
}

// Every item passes the gate that guards it and opens the item's screen over the gate.
TEST_P(UpdateModeWalkTest, EachItemPassesItsGateAndOpensTheItemsScreen) {
  // One row of the table below: the item to tap, what the applicant does at its gate, which gate
  // must sit under the item's screen, and what the gateway must have received.
  struct Case {
    Type item;
    // Empty for the device, because the device gate sends its check without any input from the
    // applicant.
    std::function<void(UpdateWalkTest&)> pass;
    std::function<void(UpdateWalkTest&)> expectScreen;
    // The gate's own calls in the order they must be made; the list, method and Initialize calls
    // are filtered out before the comparison.
    std::vector<std::string> routes;
    // What the last gate call carried, field by field, as the gateway read it ("?" is the query).
    json sent;
  };
  // The device gate sends this vendor identifier as "imei", so the expected body for the device
  // case is built from it.
  const auto vendorId = platform::device::UIDevice::current().identifierForVendor();
  ASSERT_TRUE(vendorId);
  // With the default demo routes, each item is guarded by one gate: location by the password gate,
  // the device by the same-device gate, passport by the security question, email and phone by
  // their code gates, and the national ID by the face gate.
  const std::vector<Case> cases = {
      {Type::location,
       [](UpdateWalkTest& t) { t.enterPassword(demo::kPassword); },
       [](UpdateWalkTest& t) { t.expectItemScreen<PasswordUpdateAuthenticationViewController>(Type::location); },
       {kPasswordRoute},
       {{"password", demo::kPassword}, {"updateStepId", 6}}},
      {Type::device,
       [](UpdateWalkTest&) {},
       [](UpdateWalkTest& t) { t.expectItemScreen<SameUDIDUpdateAuthenticationViewController>(Type::device); },
       {kDeviceRoute},
       {{"imei", vendorId->uuidString()}, {"isFromWeb", false}, {"updateStepId", 5}}},
      {Type::passport,
       [](UpdateWalkTest& t) { t.answerQuestion(); },
       [](UpdateWalkTest& t) {
         t.expectItemScreen<SecurityQuestionUpdateAuthenticationViewController>(Type::passport);
       },
       {kQuestionRoute, kAnswerRoute},
       {{"securityQuestionId", demo::kQuestionId}, {"answer", demo::kAnswer}, {"updateStep", 2}}},
      {Type::email,
       [](UpdateWalkTest& t) { t.enterCode<EmailUpdateAuthenticationViewController>("d***o@example.com"); },
       [](UpdateWalkTest& t) { t.expectItemScreen<EmailUpdateAuthenticationViewController>(Type::email); },
       {kSendEmailRoute, kVerifyEmailRoute},
       {{"otp", demo::kOneTimeCode}, {"updateStep", 4}}},
      {Type::phone,
       [](UpdateWalkTest& t) { t.enterCode<PhoneUpdateAuthenticationViewController>("+20 10****5678"); },
       [](UpdateWalkTest& t) { t.expectItemScreen<PhoneUpdateAuthenticationViewController>(Type::phone); },
       {kSendPhoneRoute, kVerifyPhoneRoute},
       {{"otp", demo::kOneTimeCode}, {"updateStep", 3}}},
      {Type::nationalID,
       [](UpdateWalkTest& t) { t.captureFace(); },
       [](UpdateWalkTest& t) { t.expectItemScreen<FaceUpdateAuthenticationViewController>(Type::nationalID); },
       {kFaceRoute},
       {{"updateStep", 1}}},
  };
  // Each case runs a whole session of its own. Requests are cleared first so that the counts below
  // cover only this session, and the framework is closed at the end so the next entry call
  // presents again.
  for (const auto& c : cases) {
    // Labels any failure inside this iteration with the item's screen name.
    SCOPED_TRACE(updateTypeScreenName(c.item));
    gateway_->clearRequests();
    startUpdate();
    auto shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, c.item);
    c.pass(*this);
    c.expectScreen(*this);
    // Collects only the gate's calls. Every "/update/" route except the list call, the method call
    // and Initialize counts, in the order the gateway received them.
    std::vector<std::string> gateRoutes;
    for (const auto& request : gateway_->requests()) {
      if (request.route.starts_with("/update/") && request.route != kListRoute && request.route != kMethodRoute &&
          !request.route.starts_with("/update/UpdateRequest/Initialize/")) {
        gateRoutes.push_back(request.route);
      }
      // Update calls are secure exactly when an environment is set: not secure in the local run
      // (no environment), secure against staging.
      if (request.route.starts_with("/update/")) {
        EXPECT_EQ(request.secure, environment().has_value()) << request.route;
      }
    }
    EXPECT_EQ(gateRoutes, c.routes);
    // Checked before back() is called, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(c.routes.empty());
    const auto lastGate = requestsTo(c.routes.back());
    ASSERT_EQ(lastGate.size(), 1u);
    const json body = bodyOf(lastGate[0]);
    // value() with a null default means a missing field compares as null and fails with that
    // field's name, instead of throwing.
    for (const auto& [field, value] : c.sent.items()) EXPECT_EQ(body.value(field, json()), value) << field;
    // Initialize is called once, with the item's raw value in its path; for the device this is
    // "/update/UpdateRequest/Initialize/5", as the next test checks.
    EXPECT_EQ(requestsTo("/update/UpdateRequest/Initialize/" + std::to_string(rawValue(c.item))).size(), 1u);
    ASSERT_EQ(requestsTo(kMethodRoute).size(), 1u);
    // The method query names the same raw value, for example "updateStep=5" for the device.
    EXPECT_EQ(requestsTo(kMethodRoute)[0].query, "updateStep=" + std::to_string(rawValue(c.item)));
    // An ASSERT, so that a session which will not close stops the loop before the next entry call.
    ASSERT_TRUE(closeFramework());
  }
}

// The null parameter is the local run and staging is the other; the lambda turns them into the
// instance names "local" and "staging".
INSTANTIATE_TEST_SUITE_P(Environments, UpdateModeWalkTest,
                         ::testing::Values(std::nullopt, std::optional(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? std::string("staging") : std::string("local"); });

// This compares whole bodies, not field by field: the device body must hold exactly its three
// fields, and the face body exactly two.
TEST_F(UpdateWalkTest, GateBodiesCarryTheItemAsTheGatewayExpects) {
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::device);
  expectItemScreen<SameUDIDUpdateAuthenticationViewController>(Type::device);
  const auto vendorId = platform::device::UIDevice::current().identifierForVendor();
  ASSERT_TRUE(vendorId);
  EXPECT_EQ(bodyOf(requestsTo(kDeviceRoute).at(0)),
            (json{{"imei", vendorId->uuidString()}, {"isFromWeb", false}, {"updateStepId", 5}}));
  // Initialize takes its item in the path and sends an empty body.
  EXPECT_EQ(requestsTo("/update/UpdateRequest/Initialize/5").at(0).body, "");

  // The framework is closed before the second session, so that startUpdate presents it afresh.
  ASSERT_TRUE(closeFramework());
  startUpdate();
  shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::nationalID);
  captureFace();
  expectItemScreen<FaceUpdateAuthenticationViewController>(Type::nationalID);
  const json face = bodyOf(requestsTo(kFaceRoute).at(0));
  // The dump is printed on failure, so an extra or missing field is visible in the output.
  ASSERT_EQ(face.size(), 2u) << face.dump();
  EXPECT_EQ(face.at("updateStep"), 1);
  const auto jpeg = platform::foundation::base64Decoded(face.at("image").get<std::string>());
  // The size is checked before indexing; a first byte of 0xFF fits the JPEG start marker, which
  // shows the image is a base64-encoded JPEG.
  ASSERT_TRUE(jpeg && jpeg->size() > 2);
  EXPECT_EQ((*jpeg)[0], 0xFF);
}

// Each code gate lays out its own form: a message 32 points high with the address the code went
// to right under it, second in the scroll view above the code field, and exit after the button.
TEST_F(UpdateWalkTest, TheCodeGatesShowTheAddressRightUnderTheirShorterMessage) {
  // Each code gate paired with the accessibility identifier that its address label must carry.
  const std::pair<Type, const char*> gates[] = {{Type::email, "userEmailLbl"}, {Type::phone, "userPhoneLbl"}};
  for (const auto& [item, address] : gates) {
    SCOPED_TRACE(address);
    startUpdate(std::vector{item});
    auto shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, item);
    // Waits on the shared code-gate type, so the same wait matches both the email gate and the
    // phone gate.
    auto gate = waitForScreen<OtpUpdateAuthenticationViewController>();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->messageSentLbl.lock()->frame().height(), 32);
    std::vector<std::string> form;
    // Records the scroll view's subviews in their order, so the comparison below checks both which
    // views are present and their sequence.
    for (const auto& view : gate->scrollView.lock()->subviews()) form.push_back(view->accessibilityIdentifier);
    EXPECT_EQ(form, (std::vector<std::string>{"messageSentLbl", address, "otpViewContainer", "secondsLoadingView",
                                              "secondsTxtLbl", "otpNotReceivedLbl", "resendButton", "submitButton",
                                              "exitButton"}));
    EXPECT_EQ(gate->addressLabel.lock()->accessibilityIdentifier, address);
    ASSERT_TRUE(closeFramework());
  }
}

// In each case the route that decides the gate answers 400 with a message, and the session must
// end by reporting exactly that message.
TEST_F(UpdateWalkTest, ARefusedGateEndsTheSessionWithTheGatewaysMessage) {
  struct Case {
    Type item;
    const char* route;
    const char* message;
    std::function<void(UpdateWalkTest&)> attempt;
  };
  // For passport the answer call is refused, not the question call, so the question still loads
  // and answerQuestion can submit. For the code gates the send call succeeds and only the verify
  // call is refused.
  const std::vector<Case> cases = {
      {Type::location, kPasswordRoute, demo::kWrongPassword, [](UpdateWalkTest& t) { t.enterPassword("Wrong@1"); }},
      {Type::device, kDeviceRoute, demo::kOtherDevice, [](UpdateWalkTest&) {}},
      {Type::passport, kAnswerRoute, demo::kWrongAnswer, [](UpdateWalkTest& t) { t.answerQuestion(); }},
      {Type::nationalID, kFaceRoute, demo::kFaceNotMatched, [](UpdateWalkTest& t) { t.captureFace(); }},
      {Type::email, kVerifyEmailRoute, demo::kWrongCode,
       [](UpdateWalkTest& t) { t.enterCode<EmailUpdateAuthenticationViewController>("d***o@example.com"); }},
      {Type::phone, kVerifyPhoneRoute, demo::kWrongCode,
       [](UpdateWalkTest& t) { t.enterCode<PhoneUpdateAuthenticationViewController>("+20 10****5678"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    // Cleared on every iteration, because expectSessionEnds asserts that exactly one failure was
    // reported.
    host_->failures.clear();
    useRoutes({{c.route, {{"status", 400}, {"body", {{"message", c.message}}}}}});
    startUpdate();
    auto shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, c.item);
    c.attempt(*this);
    expectSessionEnds(c.message);
  }
}

TEST_F(UpdateWalkTest, AReplyOfTheCheckThatDoesNotDecodeEndsWithAuthenticationFailed) {
  // The password check answers with a body that is not JSON, which ends the session with the
  // generic "authentication failed" text.
  useRoutes({{kPasswordRoute, {{"raw", "not a record"}}}});
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::location);
  // A single space passes the required-field check because it is not empty, and the last line
  // shows that it is sent unchanged, not trimmed.
  enterPassword(" ");
  expectSessionEnds(texts::authenticationFailed());
  EXPECT_EQ(bodyOf(requestsTo(kPasswordRoute).at(0)).at("password"), " ") << "sent as typed";
}

TEST_F(UpdateWalkTest, AnEmptyPasswordShowsRequiredFieldAndSendsNothing) {
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::location);
  auto gate = waitForScreen<PasswordUpdateAuthenticationViewController>();
  ASSERT_TRUE(gate);
  // An empty field is caught on the screen itself: the error label shows the text and no password
  // call is made.
  tap(gate->submitButton);
  EXPECT_EQ(gate->passwordTF.lock()->errorLabel->text, localized("requiredField"));
  EXPECT_TRUE(requestsTo(kPasswordRoute).empty());
}

// A gate shown without a picked item sends nothing: its check ends at once with "unExpectedError"
// and "Done", and the gate stays (the code gate's resend is offered again once its countdown ends).
TEST_F(UpdateWalkTest, AGateWithoutAPickedItemSendsNothingAndSaysSo) {
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  // Called here, before the two gates are built by nib name below outside the hub's flow, so that
  // neither gate has a picked item.
  registerUpdateGateNibs();
  auto password = std::make_shared<PasswordUpdateAuthenticationViewController>(
      std::string("PasswordUpdateAuthenticationViewController"), frameworkBundle());
  auto phone = std::make_shared<PhoneUpdateAuthenticationViewController>(
      std::string("PhoneUpdateAuthenticationViewController"), frameworkBundle());
  for (const std::shared_ptr<BaseViewController>& gate :
       {std::static_pointer_cast<BaseViewController>(password), std::static_pointer_cast<BaseViewController>(phone)}) {
    SCOPED_TRACE(gate->className());
    host_->failures.clear();
    shown->navigationController()->pushViewController(gate, false);
    // Only the password gate needs a submit; the phone gate's check starts on its own once the
    // gate is shown, and its popup comes without any action.
    if (gate == password) {
      ASSERT_TRUE(waitForScreen<PasswordUpdateAuthenticationViewController>());
      type(password->passwordTF.lock(), "secret");
      tap(password->submitButton);
    }
    auto popup = waitForPopup();
    ASSERT_TRUE(popup);
    // Both sides are localized, so the comparison holds whether the popup holds the key or its
    // translated text.
    EXPECT_EQ(localized(popup->bodyText), localized("unExpectedError"));
    EXPECT_EQ(popup->firstButtonTitle, texts::done());
    tapFirst(popup);
    // this->popup() is needed because the local variable named popup hides the fixture's member of
    // the same name.
    ASSERT_TRUE(waitFor([&] { return !this->popup() && framework_->topViewController() == gate; }));
    // The failed check leaves the framework presented; only the popup goes away.
    EXPECT_FALSE(dismissed());
  }
  EXPECT_TRUE(requestsTo(kPasswordRoute).empty());
  EXPECT_TRUE(requestsTo(kSendPhoneRoute).empty());
  auto seconds = phone->secondsLoadingView.lock()->secondsLbl();
  // The countdown still runs, and resend becomes enabled once the countdown shows "0".
  ASSERT_TRUE(waitFor([&] { return seconds->text == "0" && phone->resendButton.lock()->isEnabled(); }));
}

TEST_F(UpdateWalkTest, SkippingTheQuestionReturnsToTheSameListAndATapOpensTheRequestAgain) {
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  const auto rows = rowTitles(*shown);
  tapItem(*shown, Type::passport);
  auto gate = waitForScreen<SecurityQuestionUpdateAuthenticationViewController>();
  ASSERT_TRUE(gate);
  tap(gate->skipButton);
  auto back = waitForScreen<UpdateFeatureStepsViewController>();
  // Skipping pops back to the same hub object, not a new one, so its rows stay as they were.
  ASSERT_EQ(back, shown);
  EXPECT_EQ(rowTitles(*back), rows);
  EXPECT_EQ(requestsTo(kListRoute).size(), 1u) << "the list is not fetched again";
  EXPECT_TRUE(requestsTo(kAnswerRoute).empty());
  tapItem(*back, Type::passport);
  ASSERT_TRUE(waitForScreen<SecurityQuestionUpdateAuthenticationViewController>());
  // Each tap on an item calls Initialize again, so after two taps on passport there are two calls
  // to Initialize/2.
  EXPECT_EQ(requestsTo("/update/UpdateRequest/Initialize/2").size(), 2u);
  EXPECT_TRUE(host_->failures.empty());
}

TEST_F(UpdateWalkTest, ASubmitWithoutAQuestionShowsRequiredQuestionAndSendsNothing) {
  // The question call fails, so the gate stays up after "Done" but has no question selected.
  useRoutes({{kQuestionRoute, {{"status", 400}, {"body", {{"message", "No question"}}}}}});
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::passport);
  auto popup = waitForPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->firstButtonTitle, texts::done());
  tapFirst(popup);
  auto gate = waitForScreen<SecurityQuestionUpdateAuthenticationViewController>();
  ASSERT_TRUE(gate);
  type(gate->answerTF.lock(), demo::kAnswer);
  tap(gate->submitButton);
  // With an answer typed but no question selected, the question field shows the error and no
  // answer call is made.
  EXPECT_EQ(gate->questionsTF.lock()->errorLabel->text, localized("required_question"));
  EXPECT_TRUE(requestsTo(kAnswerRoute).empty());
}

TEST_F(UpdateWalkTest, TheFaceGateAsksForAnUndecidedCameraAndRefusedAccessEndsWithTheCameraMessage) {
  // Undecided, then allowed: the capture comes.
  AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatus::notDetermined);
  // The next camera prompt will be answered with "allowed", so capture goes ahead after exactly
  // one prompt.
  AVCaptureDevice::setAnswerToRequest(true);
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::nationalID);
  captureFace();
  expectItemScreen<FaceUpdateAuthenticationViewController>(Type::nationalID);
  EXPECT_EQ(AVCaptureDevice::accessPrompts(), 1);
  ASSERT_TRUE(closeFramework());

  // Denied, or undecided and refused: the overlay, whose exit reports the camera's failure.
  for (bool denied : {true, false}) {
    // In the denied case, access is already refused. In the refused case, the status is undecided
    // and the prompt is answered with "not allowed".
    SCOPED_TRACE(denied ? "denied" : "refused");
    host_->failures.clear();
    gateway_->clearRequests();
    AVCaptureDevice::setAuthorizationStatus(denied ? AVAuthorizationStatus::denied
                                                   : AVAuthorizationStatus::notDetermined);
    AVCaptureDevice::setAnswerToRequest(false);
    startUpdate();
    shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, Type::nationalID);
    auto gate = waitForScreen<FaceUpdateAuthenticationViewController>();
    ASSERT_TRUE(gate);
    const auto& overlay = gate->scanErrorView();
    ASSERT_TRUE(waitFor([&] { return overlay->superview() != nullptr; }));
    // The overlay shows the camera message with rescan hidden, while the exit reports a different
    // text, cameraAccessFailed, as the failure.
    EXPECT_EQ(overlay->textLbl.lock()->text, texts::cameraAccessFailedMessage());
    EXPECT_TRUE(overlay->rescanButton.lock()->isHidden());
    ASSERT_TRUE(waitFor([&] { return reachable(overlay->exitButton.lock()); }));
    overlay->exitButton.lock()->tap();
    ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), texts::cameraAccessFailed());
    // No capture was taken, so the face check is never sent.
    EXPECT_TRUE(requestsTo(kFaceRoute).empty());
  }
}

// Closing the capture leaves the face gate: back to the hub, nothing reported, nothing sent; a tap
// on the item opens the gate again.
TEST_F(UpdateWalkTest, ClosingTheFaceCaptureGoesBackToTheHubWithNothingReported) {
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::nationalID);
  auto gate = waitForScreen<FaceUpdateAuthenticationViewController>();
  ASSERT_TRUE(gate);
  auto capture = waitForCapture(gate);
  ASSERT_TRUE(capture);
  // Cancelling the capture pops the face gate without ending the session, so the hub is on top
  // again.
  capture->cancelButton()->tap();
  pump();
  ASSERT_EQ(waitForScreen<UpdateFeatureStepsViewController>(), shown);
  EXPECT_FALSE(dismissed());
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_TRUE(requestsTo(kFaceRoute).empty());
  // The same hub accepts a new tap, and the whole face flow then passes as usual.
  tapItem(*shown, Type::nationalID);
  captureFace();
  expectItemScreen<FaceUpdateAuthenticationViewController>(Type::nationalID);
}

TEST_F(UpdateWalkTest, AnEmptyListShowsTheDeviceRowAlone) {
  // The list call answers with an empty array, so the hub ends up with only the device row it adds
  // itself.
  useRoutes({{kListRoute, {{"body", json::array()}}}});
  startUpdate();
  auto shown = hub();
  ASSERT_TRUE(shown);
  EXPECT_EQ(rowTitles(*shown), std::vector<std::string>{updateTypeTitle(Type::device)});
}

TEST_F(UpdateWalkTest, AListThatFailsOffersRetryAndExitAfterItsMessage) {
  // The list call answers 400 with a message; the popup can arrive before the hub settles, so
  // hubUnderPopup is used instead of hub().
  useRoutes({{kListRoute, {{"status", 400}, {"body", {{"message", "The update request has expired"}}}}}});
  startUpdate();
  auto popup = waitForPopup();
  ASSERT_TRUE(popup);
  auto shown = hubUnderPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(popup->bodyText, "The update request has expired");
  // Tapping the popup's only button reports the failure, exactly once.
  tapFirst(popup);  // "done" reports the failure
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(rowTitles(*shown), std::vector<std::string>{});
  // With no rows shown, retry and exit must both become reachable.
  ASSERT_TRUE(waitFor([&] { return reachable(shown->retryButton.lock()) && reachable(shown->exitButton.lock()); }));

  // Retry loads the list once the gateway gives it.
  useRoutes(json::object());
  tap(shown->retryButton);
  ASSERT_TRUE(waitFor([&] { return !rowTitles(*shown).empty(); }));
  EXPECT_TRUE(shown->retryButton.lock()->isHidden());
  EXPECT_TRUE(shown->exitButton.lock()->isHidden());
  // The first, failed list call and the retry's call are the only two list requests.
  EXPECT_EQ(requestsTo(kListRoute).size(), 2u);

  // After a failure already reported, exit closes without a second report.
  ASSERT_TRUE(closeFramework());
  useRoutes({{kListRoute, {{"status", 400}, {"body", {{"message", "The update request has expired"}}}}}});
  host_->failures.clear();
  startUpdate();
  popup = waitForPopup();
  ASSERT_TRUE(popup);
  shown = hubUnderPopup();
  ASSERT_TRUE(shown);
  // Tapping the popup reports the failure here, so the exit below must close the framework without
  // reporting it a second time.
  tapFirst(popup);
  tap(shown->exitButton);
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  EXPECT_EQ(host_->failures.size(), 1u);
}

TEST_F(UpdateWalkTest, AListThatDoesNotDecodeShowsUnexpectedErrorAndExitReportsItOnce) {
  // The list is a single entry holding only updateStepId 9, which the hub does not decode.
  useRoutes({{kListRoute, {{"body", json::array({{{"updateStepId", 9}}})}}}});
  startUpdate();
  auto popup = waitForPopup();
  ASSERT_TRUE(popup);
  auto shown = hubUnderPopup();
  ASSERT_TRUE(shown);
  // The popup's body is the raw "unExpectedError" key, and this popup offers a close button.
  EXPECT_EQ(popup->bodyText, "unExpectedError");
  EXPECT_TRUE(popup->hasCloseButton);
  advance(1);
  // Closing this popup reports nothing, unlike the "Done" of a failed list.
  ASSERT_TRUE(popup->closeButton.lock()->tap());  // closed without a report
  advance(1);
  ASSERT_TRUE(waitFor([&] { return reachable(shown->exitButton.lock()); }));
  EXPECT_TRUE(host_->failures.empty());
  tap(shown->exitButton);
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  // The exit reports the failure once, using the same "unExpectedError" text.
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "unExpectedError");
}

TEST_F(UpdateWalkTest, AnAuthorizationFailureOfTheListEndsTheSession) {
  // A 401 on the list does not offer retry: the popup offers exit alone, which reports the
  // gateway's message and closes the framework.
  useRoutes({{kListRoute, {{"status", 401}, {"body", {{"message", "Session expired"}}}}}});
  startUpdate();
  expectSessionEnds("Session expired");
}

}  // namespace
}  // namespace talvex::testing
