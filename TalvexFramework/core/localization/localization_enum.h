// The session language that the host picks in its configuration record.
#ifndef TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZATION_ENUM_H_
#define TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZATION_ENUM_H_

namespace talvex {

enum class LocalizationEnum { ar, en };

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZATION_ENUM_H_
