// The storyboard "FaceRegonitionStoryboard" of the framework bundle: the scenes
// "FaceRecognitionPrescanViewController" and "FaceAnimationViewController", the layouts of their
// views and the nib "FaceStatusAnimation". Safe to call again: a later call registers them again.
// Thread contract: any thread; the scenes are instantiated on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_SCENES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_SCENES_H_

namespace talvex {

void registerFaceRecognitionScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_SCENES_H_
