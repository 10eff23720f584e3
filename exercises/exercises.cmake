# The exercises, easiest first. Each <name>.cpp in a folder is a learner's
# file (the starters here, the model answers in answers/), and
# check/<name>.cpp the program that checks it.
set(swap_demo_exercises
    1-call-my-swap 2-predict-a-copy 3-set-to-zero 4-smaller-larger
    5-reference-swap 6-sort-three 7-order-pointers 8-find-the-fault)

# add_exercise_check(<target> <folder> <name> [<check>]): the check of
# <name>.cpp in <folder>, built as <target>. Given <check>, an object
# library from add_exercise_check_object, the check compiled there is
# linked in rather than compiled again.
function(add_exercise_check target folder name)
    add_executable(${target} ${folder}/${name}.cpp)
    if(ARGC GREATER 3)
        target_link_libraries(${target} PRIVATE ${ARGV3})
    else()
        target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check/${name}.cpp)
    endif()
    target_compile_features(${target} PRIVATE cxx_std_11)
endfunction()

# add_exercise_check_object(<target> <name>): check/<name>.cpp compiled
# once, as the object library <target>, for a build that checks more than
# one folder with it.
function(add_exercise_check_object target name)
    add_library(${target} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check/${name}.cpp)
    target_compile_features(${target} PRIVATE cxx_std_11)
endfunction()
