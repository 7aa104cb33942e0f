# The direction of the framework's layers, checked over a source tree:
#   cmake -DSOURCE_DIR=<root> -P check_include_rules.cmake
#
# From the ground up: platform/ (includes nothing of the framework), core/ (the foundation),
# networking/, uikit/, engine/ (the step engines), steps/ and flows/ (the modules), app/ (entry,
# splash screen, start-up sequence, tutorial and the registry fill). A file may include framework
# headers of its own layer and of the layers below it, never above. A folder of TalvexFramework/
# that is in no layer is reported too, so every new folder takes its place in the drawing.
# Within the modules, the authentication and forget flows (flows/authentication_forget/) and the
# update flow (flows/update/) include nothing of each other: what both use lives below them, in
# flows/checks/ or in the steps.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(_layers core networking uikit engine "steps|flows" app)
set(_unlayered resources)

# The rank of a path relative to TalvexFramework/ in out_var; -1 when the folder is in no layer.
function(layer_rank path out_var)
  string(REGEX MATCH "^[^/]+" _top "${path}")
  set(_rank 0)
  foreach(_layer IN LISTS _layers)
    if(_top MATCHES "^(${_layer})$")
      set(${out_var} ${_rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _rank "${_rank} + 1")
  endforeach()
  set(${out_var} -1 PARENT_SCOPE)
endfunction()

set(_faults "")

# Folders of one layer that include nothing of each other, in pairs.
set(_apart "flows/authentication_forget/" "flows/update/")

# The platform includes nothing of the framework or of the capture stand-in.
file(GLOB_RECURSE _platform_files "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
foreach(_file IN LISTS _platform_files)
  file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](TalvexFramework|TalvexLite)/")
  foreach(_line IN LISTS _lines)
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
    string(STRIP "${_line}" _line)
    list(APPEND _faults "${_rel}: ${_line} (the platform includes nothing above it)")
  endforeach()
endforeach()

set(_root "${SOURCE_DIR}/TalvexFramework")
file(GLOB _tops RELATIVE "${_root}" "${_root}/*")
foreach(_top IN LISTS _tops)
  if(NOT IS_DIRECTORY "${_root}/${_top}" OR _top IN_LIST _unlayered)
    continue()
  endif()
  layer_rank("${_top}/" _rank)
  if(_rank EQUAL -1)
    list(APPEND _faults "TalvexFramework/${_top}/: a folder in no layer")
  endif()
endforeach()

file(GLOB_RECURSE _files RELATIVE "${_root}" "${_root}/*.h" "${_root}/*.cpp")
foreach(_file IN LISTS _files)
  layer_rank("${_file}" _from)
  if(_from EQUAL -1)
    continue()
  endif()
  file(STRINGS "${_root}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"TalvexFramework/")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"TalvexFramework/([^\"]+)\".*$" "\\1" _target "${_line}")
    layer_rank("${_target}" _to)
    if(_to GREATER _from)
      list(GET _layers ${_from} _from_name)
      list(GET _layers ${_to} _to_name)
      list(APPEND _faults "TalvexFramework/${_file}: includes TalvexFramework/${_target} (${_from_name} may not include ${_to_name})")
    elseif(_to EQUAL -1)
      list(APPEND _faults "TalvexFramework/${_file}: includes TalvexFramework/${_target}, which is in no layer")
    endif()
    list(GET _apart 0 _one)
    list(GET _apart 1 _other)
    foreach(_pair IN ITEMS "${_one};${_other}" "${_other};${_one}")
      list(GET _pair 0 _from_folder)
      list(GET _pair 1 _to_folder)
      string(FIND "${_file}" "${_from_folder}" _in_from)
      string(FIND "${_target}" "${_to_folder}" _in_to)
      if(_in_from EQUAL 0 AND _in_to EQUAL 0)
        list(APPEND _faults "TalvexFramework/${_file}: includes TalvexFramework/${_target} (${_from_folder} and ${_to_folder} include nothing of each other)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(LENGTH _faults _count)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "${_count} fault(s) against the direction of the layers:\n  ${_text}")
endif()
list(LENGTH _files _checked)
message(STATUS "include rules hold over ${_checked} framework files and the platform")
