# The exercises as installed, configured afresh and built in a folder of
# their own, as a learner's copy is, with nothing from the project around
# them but the compiler. The build runs a job for each core that this
# process may use.
#   cmake -DEXERCISES=dir -DFOLDER=dir -DGENERATOR=gen -DMAKE_PROGRAM=make
#         -DCOMPILER=c++ -P build_exercises.cmake
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${EXERCISES} -B ${FOLDER} -G "${GENERATOR}"
        -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${COMPILER}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The exercises in ${EXERCISES} do not configure; see above.")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cores.cmake)
swap_demo_cores(cores)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FOLDER} --parallel ${cores}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The exercises in ${EXERCISES} do not build; see above.")
endif()
