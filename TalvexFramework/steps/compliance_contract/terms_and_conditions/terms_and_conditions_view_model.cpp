/*
 * Runs the terms step's requests: handle takes each input on the main queue, GetFile fetches the
 * template id and then downloads the file, and agree records the answer with the stored id. Each
 * sink captures `self` as a RequestHold and stores its subscription in cancellables_. Replies
 * write fileId_ and fileUrl_ and read closed_ under mutex_, so frameworkClosed can race a download
 * without leaving a file behind. A download's UnExpectedError and any failure that is no
 * TalvexError end as FileUnavailable; a TalvexError goes to sendError.
 */
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/steps/compliance_contract/session_ending_failure.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/file_manager.h"

namespace talvex {

using platform::reactive::Completion;

TermsAndConditionsViewModel::TermsAndConditionsViewModel(
    std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
    std::shared_ptr<GetTermsAndConditionsFileUseCase> getTermsAndConditionsFileUseCase,
    std::shared_ptr<GetOrganizationTermsFileIdUseCase> getOrganizationTermsFileIdUseCase,
    std::shared_ptr<AgreeTermsAndConditionsUseCase> agreeTermsAndConditionsUseCase)
    : configurationViewModel_(std::move(configurationViewModel)),
      getTermsAndConditionsFileUseCase_(std::move(getTermsAndConditionsFileUseCase)),
      getOrganizationTermsFileIdUseCase_(std::move(getOrganizationTermsFileIdUseCase)),
      agreeTermsAndConditionsUseCase_(std::move(agreeTermsAndConditionsUseCase)) {}

// Returns a copy taken under the lock, since the download reply writes fileUrl_ on another queue.
std::optional<std::filesystem::path> TermsAndConditionsViewModel::fileUrl() const {
  std::lock_guard lock(mutex_);
  return fileUrl_;
}

std::optional<std::int64_t> TermsAndConditionsViewModel::fileId() const {
  std::lock_guard lock(mutex_);
  return fileId_;
}

// Reads the path through fileUrl(), so the lock is held only for that read and not during the
// removal.
void TermsAndConditionsViewModel::deleteTermsFile() const {
  if (auto file = fileUrl()) platform::foundation::FileManager::removeItem(*file);
}

// closed_ is set under the same lock the download reply uses: a file stored before this is deleted
// below, and a download that lands after sees closed_ and deletes its own file.
void TermsAndConditionsViewModel::frameworkClosed() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  deleteTermsFile();
}

void TermsAndConditionsViewModel::handle(const TermsAndConditionsInput::Case& input) {
  platform::dispatch::assertOnMainQueue();
  std::visit(
      Overloaded{
          [this](const TermsAndConditionsInput::AgreeOnTermsAndConditions& agreeing) { agree(agreeing.isAgree); },
          [this](const TermsAndConditionsInput::GetFile&) { getFile(); },
          [this](const TermsAndConditionsInput::FileUpdated&) { sendLoading(false); },
          [this](const TermsAndConditionsInput::FileFailed&) {
            sendLoading(false);
            publish(TermsAndConditionsOutput::FileUnavailable{});
          },
      },
      input);
}

void TermsAndConditionsViewModel::getFile() {
  // A second GetFile during a running request starts nothing.
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  getOrganizationTermsFileIdUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            if (completion.isFailure()) self->openingFailed(completion.error());
          },
          [self](const GetOrganizationTermsFileIdResponseModel& reply) {
            {
              std::lock_guard lock(self->mutex_);
              // The id is stored before the closed check, so it is kept even when no download
              // follows; agree reads it later.
              self->fileId_ = reply.id;
              // A reply that comes after the close fetches nothing more.
              if (self->closed_) return;
            }
            self->download(reply.id);
          })
      .store(cancellables_);
}

void TermsAndConditionsViewModel::download(std::int64_t id) {
  const RequestHold self(shared_from_this());
  getTermsAndConditionsFileUseCase_->execute({.id = id})
      .sink(
          [self](const Completion& completion) {
            // A finished download needs nothing here; the value handler has already published or
            // deleted the file.
            if (!completion.isFailure()) return;
            // No document came (a 201, 204 or empty 200, a 404, a file that could not be written):
            // offered again like a file that cannot be shown.
            if (std::dynamic_pointer_cast<const UnExpectedError>(completion.error())) {
              // Checked before openingFailed, so this error always ends as FileUnavailable and
              // never goes through sendError.
              self->endRequest();
              self->publish(TermsAndConditionsOutput::FileUnavailable{});
              return;
            }
            self->openingFailed(completion.error());
          },
          [self](const std::filesystem::path& file) {
            {
              std::lock_guard lock(self->mutex_);
              // The path is recorded even after the close, so fileUrl() still reports it while the
              // file itself is removed right away.
              self->fileUrl_ = file;
              if (self->closed_) {
                platform::foundation::FileManager::removeItem(file);
                return;
              }
            }
            // The request ends but the loader stays; the screen's FileUpdated or FileFailed input
            // later calls sendLoading(false).
            self->endRequestKeepingLoader();
            // The loading ends once the web view has shown (or failed to show) the file.
            self->publish(TermsAndConditionsOutput::UpdateFile{file});
          })
      .store(cancellables_);
}

void TermsAndConditionsViewModel::openingFailed(const platform::ErrorPtr& error) {
  endRequest();
  // Only a TalvexError reaches the error subject; any other failure offers a retry through
  // FileUnavailable.
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) {
    sendError(failure);
  } else {
    publish(TermsAndConditionsOutput::FileUnavailable{});
  }
}

void TermsAndConditionsViewModel::agree(bool isAgree) {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  // With no id received yet, the acceptance is sent for id 0, for example an agree that comes
  // before getFile's first reply.
  agreeTermsAndConditionsUseCase_->execute({.isAccept = isAgree, .currentTermsAndConditionId = fileId().value_or(0)})
      .sink(
          [self](const Completion& completion) {
            // An acceptance keeps the loader up: the step engine moves on.
            if (!completion.isFailure()) {
              self->endRequestKeepingLoader();
              return;
            }
            self->endRequest(completion, sessionEndingFailure);
          },
          [self, isAgree](const EmptyResponseModel&) {
            // isAgree picks the output, so a refusal the server accepts publishes
            // DisAgreedSuccessfully.
            if (isAgree) {
              self->publish(TermsAndConditionsOutput::AgreedSuccessfully{});
            } else {
              self->publish(TermsAndConditionsOutput::DisAgreedSuccessfully{});
            }
          })
      .store(cancellables_);
}

}  // namespace talvex
