# cmake -P check_package.cmake: installs BUILD_DIR to a fresh prefix below WORK_DIR, builds the
# consumer project against it (STANDINS_DIR searched first, see CMakeLists.txt), installs the
# consumer into the same prefix and runs it there.
cmake_minimum_required(VERSION 3.25)

set(_prefix ${WORK_DIR}/prefix)
set(_build ${WORK_DIR}/consumer)
file(REMOVE_RECURSE ${_prefix} ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${_prefix} ${WORK_DIR}/home)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${_rc}):\n${_out}")
  endif()
  set(_out "${_out}" PARENT_SCOPE)
endfunction()

set(_launcher)
if(CXX_LAUNCHER)
  set(_launcher -D CMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER})
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix})
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${_build} -G ${GENERATOR}
  -D CMAKE_PREFIX_PATH=${_prefix}
  -D CMAKE_INSTALL_PREFIX=${_prefix}
  -D CMAKE_BUILD_TYPE=${BUILD_TYPE}
  -D CMAKE_CXX_COMPILER=${CXX_COMPILER}
  ${_launcher}
  -D "CMAKE_CXX_FLAGS=-I${STANDINS_DIR}")
run(${CMAKE_COMMAND} --build ${_build} --parallel 2)
run(${CMAKE_COMMAND} --install ${_build})

# Run from the prefix, with no bundle folder named: the framework must find the installed bundle.
run(${CMAKE_COMMAND} -E env --unset=TALVEX_BUNDLE_DIR TALVEX_APP_HOME=${WORK_DIR}/home
  ${_prefix}/bin/talvex-consumer)
file(REAL_PATH ${_prefix}/share/TalvexFramework/TalvexFramework.bundle _bundle)
string(FIND "${_out}" "bundle ${_bundle}\n" _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "the consumer did not use the installed bundle ${_bundle}:\n${_out}")
endif()
message(STATUS "${_out}")
