// The upload record lives with the capture files; the update and authentication flows send it too.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_

#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_
