// The kind of session that the host starts.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_MODE_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_MODE_H_

namespace talvex {

// onboarding registers a new applicant, update changes one item of an applicant's data,
// authentication verifies a returning applicant, forget resets a password, device or
// location, and signContarct has the applicant sign a contract.
enum class TalvexMode { onboarding, update, authentication, forget, signContarct };

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_MODE_H_
