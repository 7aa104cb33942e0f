// JSON mapping shared by the replies of the document and selfie uploads (internal; .cpp files
// only): each reply is "isSuccess", "message" and the record the gateway read, under a key of its
// own. Every key is optional (a null is absent, an absent member is left out on encode); a present
// value of the wrong type, or a record that does not decode, fails the whole reply.
//
//   void from_json(const nlohmann::json& j, UploadPassportImageResponseModel& model) {
//     readUploadReply(j, model, "passportData", &UploadPassportImageResponseModel::passportData);
//   }
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UPLOAD_REPLY_JSON_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UPLOAD_REPLY_JSON_H_

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

template <class Reply, class Record>
void readUploadReply(const nlohmann::json& j, Reply& reply, const char* recordKey,
                     std::optional<Record> Reply::* record) {
  namespace wire = platform::foundation::wire;
  reply.isSuccess = wire::optional<bool>(j, "isSuccess");
  reply.message = wire::optional<std::string>(j, "message");
  reply.*record = wire::optional<Record>(j, recordKey);
}

template <class Reply, class Record>
void writeUploadReply(nlohmann::json& j, const Reply& reply, const char* recordKey,
                      std::optional<Record> Reply::* record) {
  namespace wire = platform::foundation::wire;
  j = nlohmann::json::object();
  wire::putIfPresent(j, "isSuccess", reply.isSuccess);
  wire::putIfPresent(j, "message", reply.message);
  wire::putIfPresent(j, recordKey, reply.*record);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UPLOAD_REPLY_JSON_H_
