# The exercises, easiest first. Each <name>.cpp in a folder is a learner's
# file (the starters here, the model answers in answers/), and
# check/<name>.cpp the program that checks it.
set(swap_demo_exercises
    1-set-to-zero 2-smaller-larger 3-reference-swap 4-sort-three
    5-order-pointers 6-find-the-fault)

# add_exercise_check(<target> <folder> <name>): the check of <name>.cpp in
# <folder>, built as <target>.
function(add_exercise_check target folder name)
    add_executable(${target} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check/${name}.cpp
        ${folder}/${name}.cpp)
    target_compile_features(${target} PRIVATE cxx_std_11)
endfunction()
