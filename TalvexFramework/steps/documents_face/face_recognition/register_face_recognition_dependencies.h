// The face-liveness step's registry entries: "FaceRecognitionRepository" over the registry's
// "RequestManagerProtocol", then "SubmitFaceImageUseCase", "ApproveFaceImageUseCase" and
// "SubmitLivenessVideoUseCase", all three over that one repository. A missing or mistyped entry
// is a fatal trap.
// Thread contract: main queue, inside the registry fill.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_REGISTER_FACE_RECOGNITION_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_REGISTER_FACE_RECOGNITION_DEPENDENCIES_H_

namespace talvex {

void registerFaceRecognitionDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_REGISTER_FACE_RECOGNITION_DEPENDENCIES_H_
