include(CMakePackageConfigHelpers)
set(_talvex_targets talvex_platform TalvexLite TalvexFramework)
install(TARGETS ${_talvex_targets} EXPORT TalvexFrameworkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(_dir platform TalvexLite TalvexFramework)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${_dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/talvex/${_dir}
    FILES_MATCHING PATTERN "*.h" PATTERN "internal" EXCLUDE PATTERN "resources" EXCLUDE)
endforeach()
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
