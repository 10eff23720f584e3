# The exercises done as the lesson says, in a folder of this test's own: the
# folder exercises as a learner finds it, the lesson's command's copy step,
# cmake -P exercises/copy.cmake, run beside it to make the learner's copy,
# every exercise solved there (its model answer written over its starter),
# the copy step run again, and then the rest of the command, which must
# pass. The answers must still be in the copy, an answer deleted must come
# back as its starter, and the folder exercises must be as it was.
#   cmake -DEXERCISES=dir -DFOLDER=dir -DGENERATOR=gen -DMAKE_PROGRAM=make
#         -DCOMPILER=c++ -DCTEST=ctest -P learners_copy.cmake
file(REMOVE_RECURSE ${FOLDER})
file(COPY ${EXERCISES}/ DESTINATION ${FOLDER}/exercises)
set(given ${FOLDER}/exercises)
set(copy ${FOLDER}/my-exercises)

# The folder's files and their digests, to compare at the end.
function(digests out)
    file(GLOB_RECURSE files RELATIVE ${given} ${given}/*)
    list(SORT files)
    set(list "")
    foreach(file IN LISTS files)
        file(SHA256 ${given}/${file} digest)
        list(APPEND list "${file}=${digest}")
    endforeach()
    set(${out} "${list}" PARENT_SCOPE)
endfunction()
digests(before)

function(run what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}); see above.")
    endif()
endfunction()

function(same first second what)
    file(SHA256 ${first} one)
    file(SHA256 ${second} other)
    if(NOT one STREQUAL other)
        message(FATAL_ERROR "${second} is not ${what}.")
    endif()
endfunction()

include(${given}/exercises.cmake)
run("Making the learner's copy" ${CMAKE_COMMAND} -P exercises/copy.cmake)
foreach(name IN LISTS swap_demo_exercises)
    same(${given}/${name}.cpp ${copy}/${name}.cpp "a copy of its starter")
    file(COPY_FILE ${given}/answers/${name}.cpp ${copy}/${name}.cpp)
endforeach()
run("Making the learner's copy again" ${CMAKE_COMMAND} -P exercises/copy.cmake)
foreach(name IN LISTS swap_demo_exercises)
    same(${given}/answers/${name}.cpp ${copy}/${name}.cpp
        "the learner's answer: making the copy again overwrote it")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cores.cmake)
swap_demo_cores(cores)
run("Configuring the learner's copy" ${CMAKE_COMMAND} -S my-exercises -B build/my-exercises
    -G "${GENERATOR}" -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${COMPILER})
run("Building the learner's copy" ${CMAKE_COMMAND} --build build/my-exercises --parallel ${cores})
run("Checking the learner's answers" ${CTEST} --test-dir build/my-exercises
    --output-on-failure --no-tests=error --parallel ${cores})

# A learner who deletes an answer to start that exercise again gets its
# starter back, built afresh: that exercise is not done, and the others
# still are.
list(GET swap_demo_exercises 0 again)
file(REMOVE ${copy}/${again}.cpp)
run("Making the learner's copy once more" ${CMAKE_COMMAND} -P exercises/copy.cmake)
same(${given}/${again}.cpp ${copy}/${again}.cpp "its starter, copied back")
run("Building the learner's copy again" ${CMAKE_COMMAND} --build build/my-exercises
    --parallel ${cores})
execute_process(COMMAND ${CTEST} --test-dir build/my-exercises -R "^${again}$"
        --no-tests=error
    WORKING_DIRECTORY ${FOLDER} OUTPUT_QUIET RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "${again}, its starter copied back, passed its check: "
        "its answer, deleted, was still what the build held.")
endif()
run("Checking the other answers" ${CTEST} --test-dir build/my-exercises -E "^${again}$"
    --output-on-failure --no-tests=error --parallel ${cores})

digests(after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "The learner's work changed ${given}:\n  ${before}\nbecame\n  ${after}")
endif()
