# The package a host builds against: the three libraries, their headers, the framework bundle and
# the CMake package files (find_package(TalvexFramework CONFIG), target Talvex::TalvexFramework).
include(CMakePackageConfigHelpers)
set(_talvex_targets talvex_platform TalvexLite TalvexFramework)
install(TARGETS ${_talvex_targets} EXPORT TalvexFrameworkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Installed headers name only the standard library, the platform and the framework. Left out:
# `internal/` folders (the libraries' own; what installed templates need lives in `detail/`),
# the JSON mapping headers (`*_json.h`) and the platform's JSON helpers, which only the libraries'
# sources include.
foreach(_dir platform TalvexLite TalvexFramework)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${_dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/talvex/${_dir}
    FILES_MATCHING PATTERN "*.h"
    PATTERN "internal" EXCLUDE
    PATTERN "resources" EXCLUDE
    PATTERN "*_json.h" EXCLUDE
    PATTERN "json_helpers.h" EXCLUDE
    PATTERN "json_optional.h" EXCLUDE)
endforeach()
# The framework finds its bundle at <prefix>/share/TalvexFramework/TalvexFramework.bundle, <prefix>
# being the folder above the binary that holds it (framework_bundle.h).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/TalvexFramework/resources/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/TalvexFramework/TalvexFramework.bundle)
install(EXPORT TalvexFrameworkTargets NAMESPACE Talvex:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/TalvexFramework)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TalvexFrameworkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TalvexFrameworkConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/TalvexFramework)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TalvexFrameworkConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TalvexFrameworkConfig.cmake ${PROJECT_BINARY_DIR}/TalvexFrameworkConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/TalvexFramework)
