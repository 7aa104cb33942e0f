// The scenes of the national-ID road in the storyboard "PersonalConfirmation" of the framework
// bundle: the document choice, the front pre-scan, the front and back reviews.
// Thread contract: any thread; the scenes are instantiated on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_PERSONAL_CONFIRMATION_SCENES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_PERSONAL_CONFIRMATION_SCENES_H_

namespace talvex {

void registerPersonalConfirmationScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_PERSONAL_CONFIRMATION_SCENES_H_
