# The page as committed, doc/steps.html, for a reader who follows the
# lesson's link in the source tree, must be the page that the build makes
# from doc/steps.html.in, doc/steps.json and main.cpp, byte for byte. With
# SWAP_DEMO_OVERWRITE=1 in the environment (never in CI), a stale copy is
# written afresh.
#   cmake -DBUILT=build/steps.html -DCOMMITTED=doc/steps.html -P committed_copy.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT} ${COMMITTED}
    RESULT_VARIABLE differs)
if(NOT differs)
    return()
endif()
if("$ENV{SWAP_DEMO_OVERWRITE}" STREQUAL "1" AND NOT "$ENV{CI}" STREQUAL "true")
    file(COPY_FILE ${BUILT} ${COMMITTED})
    message(STATUS "Wrote ${COMMITTED} afresh from ${BUILT}.")
    return()
endif()
message(FATAL_ERROR "${COMMITTED} is not the page that the build makes, ${BUILT}: "
    "commit the page as built, with\n"
    "  SWAP_DEMO_OVERWRITE=1 ctest --test-dir <build> -R '^Page\\.CommittedCopyIsCurrent$'")
