/*
 * Drives the splash screen's start-up sequence for the mode in the global init record. Each step
 * fires one use case and stores its subscription in cancelables. On success it either starts the
 * next step or sends the mode on navigationPublisher; on failure it sends one error through
 * sendError. Every step captures a RequestHold, so the view model lives until its request
 * completes. Token failures of authentication, update, forget and sign-contract become AuthErrors,
 * configuration and authentication-initialize failures become UnExpectedErrors, and the rest go
 * through shownFailure.
 */
#include "TalvexFramework/app/startup/splash_screen_view_model.h"

#include <cstdio>
#include <string>

#include "TalvexFramework/app/startup/authentication_startup_use_cases.h"
#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/app/startup/onboarding_session_use_cases.h"
#include "TalvexFramework/app/startup/sign_contract_session_use_cases.h"
#include "TalvexFramework/app/startup/update_forget_session_use_cases.h"
#include "TalvexFramework/core/device/vendor_identifier.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/reactive/just.h"

namespace talvex {

namespace {

using platform::ErrorPtr;
using platform::reactive::Completion;

// Fallback message key used when a failure is null or not a TalvexError.
constexpr const char* kUnexpected = "unExpectedError";

// A failed session token of the modes that cannot go on without one: an AuthError with the
// failure's message ("unExpectedError" for a failure outside the family).
std::shared_ptr<const TalvexError> sessionEnding(const ErrorPtr& failure) {
  // A null failure or one of another type casts to null, so a TalvexError with message "x" yields
  // AuthError("x") while any other failure yields AuthError("unExpectedError").
  auto known = std::dynamic_pointer_cast<const TalvexError>(failure);
  return std::make_shared<const AuthError>(known ? known->message() : std::string(kUnexpected));
}

// Any failure as an UnExpectedError, so that the splash screen offers "retry". The applicant sees
// "noConnection" for a lost connection and "unExpectedError" for anything else; what the failure
// was (a class name, a decoder's account) goes to the printed diagnostics only.
std::shared_ptr<const TalvexError> wrapped(const ErrorPtr& failure) {
  // A null failure has no description to print, so the fallback key is logged in its place.
  const std::string description = failure ? failure->description() : std::string(kUnexpected);
  std::fprintf(stderr, "TalvexFramework: start-up request failed: %s\n", description.c_str());
  // Only a ConnectionError passes its own description on to the applicant; any other failure, null
  // included, gets the fallback key.
  const bool connection = std::dynamic_pointer_cast<const ConnectionError>(failure) != nullptr;
  return std::make_shared<const UnExpectedError>(connection ? description : std::string(kUnexpected));
}

// Reads an optional field the chosen mode cannot work without. When the field is absent,
// fatalError is called with, for example, "The configuration record has no applicant id";
// otherwise the value is returned by copy.
template <typename T>
T required(const std::optional<T>& field, const char* name) {
  if (!field) fatalError(std::string("The configuration record has no ") + name);
  return *field;
}

void onMainQueue(std::function<void()> step) {
  // Posts the step asynchronously, so it runs on the main queue after the current handler returns
  // rather than inside it.
  platform::dispatch::DispatchQueue::main()->async([step = std::move(step)] { step(); });
}

}  // namespace

void SplashScreenViewModel::start() { runSequence(); }

void SplashScreenViewModel::restart() { runSequence(); }

void SplashScreenViewModel::runSequence() {
  // The sequence must start on the main queue; the token handlers of onboarding and authentication
  // hop back there before the following request.
  platform::dispatch::assertOnMainQueue();
  // Each case returns straight away; a mode value not listed here starts nothing.
  switch (Globales::shared().requireInitModel().talvexMode()) {
    case TalvexMode::onboarding:
      return generateOnboardingToken();
    case TalvexMode::update:
      return generateUpdateToken();
    case TalvexMode::authentication:
      return generateAuthenticationToken();
    case TalvexMode::forget:
      return generateForgetToken();
    case TalvexMode::signContarct:
      return generateSignContractToken();
  }
}

// Onboarding

void SplashScreenViewModel::generateOnboardingToken() {
  // Loading is switched on here and off in the token's completion, before the queued configuration
  // request runs.
  sendLoading(true);
  TalvexInitModel model = Globales::shared().requireInitModel();
  // A missing correlation id is sent as the empty string, and the device id is the vendor
  // identifier's text read now.
  GenerateTokenUseCaseParams params{.tenantId = model.tenantId(),
                                    .tenantSecret = model.tenantSecret(),
                                    .deviceId = vendorIdentifierText(),
                                    .correlationId = model.correlationId().value_or(""),
                                    .requestId = model.requestId()};
  // The hold is captured by both handlers, so the view model stays alive until this request
  // completes.
  const RequestHold self(shared_from_this());
  generateTokenUseCase->execute(params)
      .sink(
          [self](const Completion& completion) {
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(shownFailure(completion.error()));
          },
          [self](const TokenResponseModel&) { onMainQueue([self] { self->getConfigurations(); }); })
      .store(cancelables);
}

void SplashScreenViewModel::getConfigurations() {
  // The steps handler holds only a weak pointer and drops the steps if the view model is gone; the
  // completion handler holds it strongly.
  std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
  const RequestHold self(shared_from_this());
  getOnboardingConfigurationsUseCase->execute({})
      .sink(
          [self](const Completion& completion) {
            // Values arrive before the completion, so on success both step lists are filled before
            // the tutorial check below.
            if (completion.isFailure()) return self->sendError(wrapped(completion.error()));
            // With the tutorial skipped, the request is initialized before navigating; otherwise
            // the onboarding mode is sent right away.
            if (Globales::shared().requireInitModel().skipTutorial()) {
              self->initializeRequest();
            } else {
              self->navigationPublisher.send(TalvexMode::onboarding);
            }
          },
          [weak](const std::vector<StepModel>& steps) {
            auto self = weak.lock();
            if (!self) return;
            // The same steps go into both the configuration list and the dynamic list of the
            // shared configuration view model.
            self->configurationViewModel->setConfigurationSteps(steps);
            self->configurationViewModel->setDynamicSteps(steps);
          })
      .store(cancelables);
}

void SplashScreenViewModel::initializeRequest() {
  sendLoading(true);
  const RequestHold self(shared_from_this());
  initializeRequestUseCase->execute(deviceInitializeRequestParams())
      .sink(
          [self](const Completion& completion) {
            self->sendLoading(false);
            if (completion.isFailure()) return self->sendError(shownFailure(completion.error()));
            self->navigationPublisher.send(TalvexMode::onboarding);
          },
          [](const InitializeRequestResponseModel& reply) {
            // The record is copied from Globales at reply time, so the listener used is the one
            // current when the reply arrives.
            TalvexInitModel model = Globales::shared().requireInitModel();
            // The host hears of the new request before the record holds it.
            if (const auto& listener = model.talvexCallback()) listener->didInitializeRequest(reply.requestId);
            // This value handler runs before the completion, so the new request id is stored
            // before navigation is sent.
            Globales::shared().updateRequestId(reply.requestId);
          })
      .store(cancelables);
}

// Authentication

void SplashScreenViewModel::generateAuthenticationToken() {
  sendLoading(true);
  TalvexInitModel model = Globales::shared().requireInitModel();
  // Both the applicant id and the level of trust are required; braced initializers run left to
  // right, so the applicant id is checked first.
  GenerateAuthenticationSessionTokenUseCaseParams params{
      .tenantId = model.tenantId(),
      .tenantSecret = model.tenantSecret(),
      .applicantId = required(model.applicantId(), "applicant id"),
      .levelOfTrustId = required(model.levelOffTrustId(), "level of trust")};
  const RequestHold self(shared_from_this());
  generateAuthenticationSessionTokenUseCase->execute(params)
      .sink(
          [self](const Completion& completion) {
            self->sendLoading(false);
            // A failed authentication token is reported as an AuthError, not as the
            // UnExpectedError used for the later steps.
            if (completion.isFailure()) self->sendError(sessionEnding(completion.error()));
          },
          [self](const TokenResponseModel&) { onMainQueue([self] { self->getAuthenticationConfigurations(); }); })
      .store(cancelables);
}

void SplashScreenViewModel::getAuthenticationConfigurations() {
  std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
  const RequestHold self(shared_from_this());
  getAuthenticationConfigurationsUseCase->execute({})
      .sink(
          [self](const Completion& completion) {
            // Unlike the token step, success continues on the reply's queue without hopping to the
            // main queue.
            if (completion.isFailure()) return self->sendError(wrapped(completion.error()));
            self->initializeAuthenticationRequest();
          },
          [weak](const std::vector<AuthenticationStepModel>& steps) {
            auto self = weak.lock();
            if (!self) return;
            self->authenticationConfigurationViewModel->setConfigurationSteps(steps);
            self->authenticationConfigurationViewModel->setDynamicSteps(steps);
          })
      .store(cancelables);
}

void SplashScreenViewModel::initializeAuthenticationRequest() {
  // Navigation is sent from the value handler, and only while the view model still exists; the
  // completion reports failures only.
  std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
  const RequestHold self(shared_from_this());
  initializeAuthenticationRequestUseCase->execute({})
      .sink(
          [self](const Completion& completion) {
            if (completion.isFailure()) self->sendError(wrapped(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto self = weak.lock()) self->navigationPublisher.send(TalvexMode::authentication);
          })
      .store(cancelables);
}

// Update and forget

void SplashScreenViewModel::generateUpdateToken() {
  sendLoading(true);
  TalvexInitModel model = Globales::shared().requireInitModel();
  // The update steps from the init record are passed through as they are; only the applicant id is
  // required.
  GenerateUpdateSessionTokenUseCaseParams params{.tenantId = model.tenantId(),
                                                 .tenantSecret = model.tenantSecret(),
                                                 .applicantId = required(model.applicantId(), "applicant id"),
                                                 .updateSteps = model.updateSteps()};
  publishModeAfterToken(generateUpdateSessionTokenUseCase->execute(params), TalvexMode::update);
}

void SplashScreenViewModel::generateForgetToken() {
  sendLoading(true);
  TalvexInitModel model = Globales::shared().requireInitModel();
  GenerateForgetSessionTokenUseCaseParams params{.tenantId = model.tenantId(), .tenantSecret = model.tenantSecret()};
  publishModeAfterToken(generateForgetSessionTokenUseCase->execute(params), TalvexMode::forget);
}

// The whole sequence of the modes that need only their session token: the mode on the token's
// value, the end of loading and a session-ending failure on its completion.
void SplashScreenViewModel::publishModeAfterToken(platform::reactive::AnyPublisher<TokenResponseModel> token,
                                                  TalvexMode mode) {
  // The mode is sent from the value, while loading stops and failures are reported in the
  // completion, so on success loading ends after the mode is published.
  std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
  const RequestHold self(shared_from_this());
  token
      .sink(
          [self](const Completion& completion) {
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(sessionEnding(completion.error()));
          },
          [weak, mode](const TokenResponseModel&) {
            if (auto self = weak.lock()) self->navigationPublisher.send(mode);
          })
      .store(cancelables);
}

// Sign contract

void SplashScreenViewModel::generateSignContractToken() {
  sendLoading(true);
  TalvexInitModel model = Globales::shared().requireInitModel();
  // Mode and approach are sent as the decimal text of their raw values, and the template id as
  // decimal text too, so a template id of 42 goes out as "42". If any of the four required fields
  // is missing, it traps before anything is sent.
  GenerateSignContractSessionTokenUseCaseParams params{
      .tenantId = model.tenantId(),
      .tenantSecret = model.tenantSecret(),
      .applicantId = required(model.applicantId(), "applicant id"),
      .signContractMode = std::to_string(rawValue(required(model.contractSignatureMode(), "contract signature mode"))),
      .signContractApproach =
          std::to_string(rawValue(required(model.signContarctApproach(), "contract signature approach"))),
      .contractTemplateId = std::to_string(required(model.contractTemplateId(), "contract template id")),
      .contractParams = model.signContarctParam()};
  std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
  const RequestHold self(shared_from_this());
  generateSignContractSessionTokenUseCase->execute(params)
      .sink(
          [self](const Completion& completion) {
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(sessionEnding(completion.error()));
          },
          [weak](const TokenResponseModel&) {
            // The initialize step starts straight from the token's value on the reply queue,
            // without the main-queue hop used by onboarding and authentication.
            if (auto self = weak.lock()) self->initializeSignContractSession();
          })
      .store(cancelables);
}

void SplashScreenViewModel::initializeSignContractSession() {
  sendLoading(true);
  const RequestHold self(shared_from_this());
  intializeSignContractRequestUseCase->execute({})
      .sink(
          [self](const Completion& completion) {
            self->sendLoading(false);
            // Navigation waits for a successful completion because the empty reply carries nothing
            // to act on.
            if (completion.isFailure()) return self->sendError(shownFailure(completion.error()));
            self->navigationPublisher.send(TalvexMode::signContarct);
          },
          [](const EmptyResponseModel&) {})
      .store(cancelables);
}

}  // namespace talvex
