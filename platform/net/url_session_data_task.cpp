/*
 * Forwards each call to the shared internal::Transfer given at construction; the task keeps no
 * state of its own beyond that handle.
 */
#include "platform/net/url_session_data_task.h"

#include "platform/net/internal/transfer.h"

namespace platform::net {

URLSessionDataTask::URLSessionDataTask(std::shared_ptr<internal::Transfer> transfer) : transfer_(std::move(transfer)) {}

void URLSessionDataTask::resume() { transfer_->resume(); }

void URLSessionDataTask::cancel() { transfer_->cancel(); }

URLSessionDataTask::State URLSessionDataTask::state() const { return transfer_->state(); }

const URLRequest& URLSessionDataTask::originalRequest() const { return transfer_->request(); }

}  // namespace platform::net
