// The unqualified, demangled name of an object's dynamic class ("UILabel", "CustomPopupVC").
#ifndef PLATFORM_UI_INTERNAL_CLASS_NAME_H_
#define PLATFORM_UI_INTERNAL_CLASS_NAME_H_

#include <string>
#include <typeinfo>

namespace platform::ui::internal {

std::string className(const std::type_info& type);

}  // namespace platform::ui::internal

#endif  // PLATFORM_UI_INTERNAL_CLASS_NAME_H_
