// The scenes "PassportPreScanViewController" and "PassportDataViewConntroller" in the framework
// bundle's storyboard "PersonalConfirmation".
// Thread contract: any thread; the scenes are instantiated on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_SCENES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_SCENES_H_

namespace talvex {

void registerPassportScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_SCENES_H_
