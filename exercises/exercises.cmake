# The exercises, easiest first. Each <name>.cpp in a folder is a learner's
# file (the starters here, the model answers in answers/), and
# check/<name>.cpp the program that checks it.
set(swap_demo_exercises
    1-call-my-swap 2-predict-a-copy 3-set-to-zero 4-smaller-larger
    5-reference-swap 6-sort-three 7-order-pointers 8-find-the-fault)

# Where the compiler has them, the checks are built with AddressSanitizer
# and UndefinedBehaviorSanitizer, and a report ends the run: an answer whose
# behaviour is undefined (an int that overflows, a write through a null
# pointer) then fails its check, rather than pass where the machine happens
# to wrap or to forgive it. Not where the checks run under an emulator, whose
# memory the sanitizers cannot lay out as they need.
set(swap_demo_exercise_sanitizers "")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CROSSCOMPILING)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined -fno-sanitize-recover=all")
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=address,undefined)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("int main() { return 0; }" SWAP_DEMO_EXERCISES_SANITIZED)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_QUIET)
    if(SWAP_DEMO_EXERCISES_SANITIZED)
        set(swap_demo_exercise_sanitizers
            -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    endif()
endif()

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
    target_compile_options(${target} PRIVATE ${swap_demo_exercise_sanitizers})
    target_link_options(${target} PRIVATE ${swap_demo_exercise_sanitizers})
endfunction()

# add_exercise_check_object(<target> <name>): check/<name>.cpp compiled
# once, as the object library <target>, for a build that checks more than
# one folder with it.
function(add_exercise_check_object target name)
    add_library(${target} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check/${name}.cpp)
    target_compile_features(${target} PRIVATE cxx_std_11)
    target_compile_options(${target} PRIVATE ${swap_demo_exercise_sanitizers})
endfunction()
