// The nibs of the authentication step screens, one named after each screen class, in the framework
// bundle. The authentication engine opens a step's screen only when its nib is there.
// Thread contract: safe from any thread; registers only what the current bundle lacks.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_NIBS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_NIBS_H_

namespace talvex {

void registerAuthenticationNibs();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_NIBS_H_
