# Compile settings shared by every target of the tree. An installed host gets the language level and
# the sanitizer flags its libraries were built with; warnings and JSON settings stay in this tree.
add_library(talvex_options INTERFACE)
target_compile_features(talvex_options INTERFACE cxx_std_23)
target_compile_options(talvex_options INTERFACE $<BUILD_INTERFACE:-Wall -Wextra -Wno-unused-parameter>)
# No implicit JSON conversions anywhere: every read names its type.
target_compile_definitions(talvex_options INTERFACE $<BUILD_INTERFACE:JSON_USE_IMPLICIT_CONVERSIONS=0>)

if(TALVEX_SANITIZE STREQUAL "address")
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Diagnostics change the json layout, so they are set tree-wide, never per file.
  target_compile_definitions(talvex_options INTERFACE $<BUILD_INTERFACE:JSON_DIAGNOSTICS=1>)
elseif(TALVEX_SANITIZE STREQUAL "thread")
  set(_san -fsanitize=thread)
  target_compile_definitions(talvex_options INTERFACE $<BUILD_INTERFACE:JSON_DIAGNOSTICS=1>)
elseif(NOT TALVEX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "TALVEX_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(_san)
  target_compile_options(talvex_options INTERFACE ${_san})
  target_link_options(talvex_options INTERFACE ${_san})
endif()
install(TARGETS talvex_options EXPORT TalvexFrameworkTargets)

# talvex_library(name DIRS dir...): one static library from every .cpp below the given folders.
function(talvex_library name)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  set(_srcs)
  foreach(_d IN LISTS ARG_DIRS)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${_d}/*.cpp)
    list(APPEND _srcs ${_found})
  endforeach()
  if(NOT _srcs)
    # A library whose folders hold no sources yet still exists as a target.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "")
    set(_srcs ${_empty})
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/talvex>)
  target_link_libraries(${name} PUBLIC talvex_options)
endfunction()
