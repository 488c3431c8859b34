# The installed size of the app by kind, against its goal: installs the build, stripped, into a
# scratch prefix and measures the tree. Run in script mode:
#   cmake -DBUILD_DIR=DIR -DSCRATCH=DIR -P InstalledSize.cmake

set(GOAL_MB 12)
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${SCRATCH}" --strip
    RESULT_VARIABLE result
    OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "bench: cmake --install of ${BUILD_DIR} failed (${result})")
endif()
set(PROGRAM "${SCRATCH}/bin/fingerhole")
set(RESOURCES "${SCRATCH}/share/fingerhole")
set(SHARE "${SCRATCH}/share")
set(TITLE "Installed size (cmake --install --strip), by kind:")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/SizeReport.cmake")
file(REMOVE_RECURSE "${SCRATCH}")
