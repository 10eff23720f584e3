# The documents, each tested for what its fenced blocks claim to be:
#   ```cpp with a main      a program, built with the project's flags; the
#                           ```output or ```console blocks after it show its run
#   ```cpp undefined        such a program whose run is undefined behaviour:
#                           built and run without the sanitizers
#   ```cpp compile_fail     a program that the compiler must refuse
#   ```cpp otherwise        a part of main.cpp, word for word
#   ```output               what the program above prints, or else swap_demo
#   ```console              "$ " commands and what they print, run in a folder
#                           that holds the program above as x.cpp
#   ```gdb, ```lldb         a session, replayed against a debug build
#   ```text                 mySwap's steps, compared with a traced run
#   ```sh                   commands for the reader to run (CI runs them)
# and its picture, its relative links, and the build folders its commands
# use. The kinds of block that each document holds, in order, are pinned: a
# block that changes kind, or goes, fails <name>.Blocks until the list in
# tests/CMakeLists.txt is changed too.

set(check_script ${CMAKE_CURRENT_SOURCE_DIR}/check_document.cmake)

# A copy of a block with one thing wrong in it, as a slip would make it: the
# last value that the block shows changed, or for a program that must be
# refused, one that compiles.
function(wrong_copy check block out)
    if(check STREQUAL "refused")
        set(block "int main() {}\n")
    elseif(check STREQUAL "excerpt")
        string(REGEX REPLACE "int" "long" block "${block}")
    else()
        string(REPLACE ";" "<semicolon>" block "${block}")
        # A debugger's last answer; for other blocks, the last digit.
        if(check MATCHES "^(gdb|lldb)$")
            set(pattern "\\$[0-9]+ = -?[0-9]+\n")
        else()
            set(pattern "[0-9][^0-9]*$")
        endif()
        string(REGEX MATCHALL "${pattern}" found "${block}")
        list(GET found -1 last)
        string(FIND "${block}" "${last}" at REVERSE)
        string(SUBSTRING "${block}" 0 ${at} head)
        string(LENGTH "${last}" length)
        math(EXPR rest "${at} + ${length}")
        string(SUBSTRING "${block}" ${rest} -1 tail)
        if(NOT last MATCHES "^(.*)([0-9])([^0-9]*)$")
            message(FATAL_ERROR "no value to change in ${block}")
        endif()
        if(CMAKE_MATCH_2 STREQUAL "1")
            set(digit 2)
        else()
            set(digit 1)
        endif()
        set(block "${head}${CMAKE_MATCH_1}${digit}${CMAKE_MATCH_3}${tail}")
        string(REPLACE "<semicolon>" ";" block "${block}")
    endif()
    set(${out} "${block}" PARENT_SCOPE)
endfunction()

# block_test(<test> <check> <block file> <-D argument>...): the check of one
# block. The first block of each check is also checked with one value
# changed, and that test must fail: a checker that would pass anything, or
# compare nothing, fails it.
function(block_test test check file)
    add_test(NAME ${test}
        COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DBLOCK=${file} ${ARGN} -P ${check_script})
    set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "not checked")
    get_property(done GLOBAL PROPERTY swap_demo_wrong_${check})
    if(done)
        return()
    endif()
    set_property(GLOBAL PROPERTY swap_demo_wrong_${check} ON)
    file(READ ${file} block)
    wrong_copy(${check} "${block}" wrong)
    get_filename_component(extension ${file} LAST_EXT)
    string(REGEX REPLACE "${extension}$" ".wrong${extension}" wrong_file ${file})
    file(WRITE ${wrong_file} "${wrong}")
    string(SUBSTRING ${check} 0 1 initial)
    string(SUBSTRING ${check} 1 -1 rest)
    string(TOUPPER ${initial} initial)
    set(wrong_test Checker.${initial}${rest}FailsOnAChangedBlock)
    add_test(NAME ${wrong_test}
        COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DBLOCK=${wrong_file} ${ARGN} -P ${check_script})
    set_tests_properties(${wrong_test} PROPERTIES
        WILL_FAIL TRUE SKIP_REGULAR_EXPRESSION "not checked")
endfunction()

# main.cpp with debug information and no optimisation, for the debuggers,
# and no sanitizer, which a debugger's ptrace would upset.
add_executable(swap_demo_debug ${PROJECT_SOURCE_DIR}/main.cpp)
target_compile_features(swap_demo_debug PRIVATE cxx_std_11)
target_compile_options(swap_demo_debug PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-g -O0 -fno-sanitize=all>)
target_link_options(swap_demo_debug PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-fno-sanitize=all>)
# Named as the learner's own debug build is, so that the debuggers say so.
set_target_properties(swap_demo_debug PROPERTIES
    OUTPUT_NAME swap_demo RUNTIME_OUTPUT_DIRECTORY debug)
# This machine's debuggers cannot run a program built for another system.
if(CMAKE_CROSSCOMPILING)
    set(GDB "")
    set(LLDB "")
else()
    find_program(GDB gdb)
    find_program(LLDB lldb)
endif()
find_program(XMLLINT xmllint)
set(debugger_gdb ${GDB})
set(debugger_lldb ${LLDB})
# The build folder that transcripts call build/, where this system can run
# what is built in it.
if(NOT CMAKE_CROSSCOMPILING)
    set(build_folder ${PROJECT_BINARY_DIR})
endif()
separate_arguments(compiler_flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
set(compiler ${CMAKE_CXX_COMPILER} ${compiler_flags})

# test_document(<file> <name> <kind>...): the tests of one document, named
# <name>.<check>AtLine<N>; the kinds are its blocks' kinds, in order.
function(test_document path name)
    set(document ${PROJECT_SOURCE_DIR}/${path})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${document})
    file(READ ${document} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(whole "${text}")
    string(TOLOWER ${name} lower)
    set(blocks ${CMAKE_CURRENT_BINARY_DIR}/documents/${lower})
    file(REMOVE_RECURSE ${blocks}) # no block that the document no longer has
    set(kinds "")
    set(commands "")
    set(program "")     # the last program, which ```console blocks use
    set(shown "")       # the program whose run the next ```output shows
    set(shown_run OFF)  # whether a block after it has shown its run
    set(line 1)
    while(text MATCHES "\n```([a-z]+)( [a-z_]+)?\n")
        set(kind ${CMAKE_MATCH_1})
        string(STRIP "${CMAKE_MATCH_2}" flag)
        string(LENGTH "${CMAKE_MATCH_0}" fence)
        string(FIND "${text}" "${CMAKE_MATCH_0}" start)
        string(SUBSTRING "${text}" 0 ${start} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines skipped)
        math(EXPR line "${line} + ${skipped} + 1")
        math(EXPR start "${start} + ${fence}")
        string(SUBSTRING "${text}" ${start} -1 text)
        string(FIND "${text}" "\n```\n" end)
        if(end LESS 0)
            message(FATAL_ERROR "${path}:${line}: the ```${kind} block has no end")
        endif()
        math(EXPR length "${end} + 1")
        string(SUBSTRING "${text}" 0 ${length} block)
        string(SUBSTRING "${text}" ${length} -1 text)
        string(REGEX MATCHALL "\n" newlines "${block}")
        list(LENGTH newlines lines)
        string(STRIP "${kind} ${flag}" label)
        list(APPEND kinds "${label}")
        # The commands that the document gives, for the check of their paths.
        if(kind STREQUAL "sh")
            string(APPEND commands "${block}")
        elseif(kind STREQUAL "console")
            string(REPLACE ";" "<semicolon>" prompts "${block}")
            string(REGEX MATCHALL "(^|\n)\\$ [^\n]*" prompts "${prompts}")
            foreach(prompt IN LISTS prompts)
                string(REGEX REPLACE "^\n?\\$ " "" prompt "${prompt}")
                string(REPLACE "<semicolon>" ";" prompt "${prompt}")
                string(APPEND commands "${prompt}\n")
            endforeach()
        endif()

        if(shown AND NOT shown_run AND NOT kind MATCHES "^(output|console)$")
            message(FATAL_ERROR "${path}:${line}: no ```output or ```console "
                "block shows the run of the program above")
        endif()
        set(at ${name}.${kind}AtLine${line})
        set(file ${blocks}/line${line}.${kind})
        if(kind STREQUAL "cpp")
            set(file ${blocks}/line${line}.cpp)
        endif()
        file(WRITE ${file} "${block}")

        if(kind STREQUAL "cpp" AND flag STREQUAL "compile_fail")
            block_test(${name}.RefusedAtLine${line} refused ${file}
                "-DCOMPILER=${compiler}")
            set(program ${file})
            set(shown "")
        elseif(kind STREQUAL "cpp" AND block MATCHES "(^|\n)int main\\(")
            set(target ${lower}_line${line})
            add_executable(${target} ${file})
            target_compile_features(${target} PRIVATE cxx_std_11)
            set(tidy_checks "-clang-analyzer-deadcode.DeadStores")
            if(flag STREQUAL "undefined")
                target_compile_options(${target} PRIVATE
                    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-fno-sanitize=all>)
                target_link_options(${target} PRIVATE
                    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-fno-sanitize=all>)
                string(APPEND tidy_checks ",-clang-analyzer-core.*")
            elseif(flag)
                message(FATAL_ERROR "${path}:${line}: unknown ```cpp ${flag}")
            endif()
            if(CMAKE_CXX_CLANG_TIDY)
                # Some show a store that is never read, or undefined
                # behaviour: their point.
                set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY
                    "${CMAKE_CXX_CLANG_TIDY};--checks=${tidy_checks}")
            endif()
            set(program ${file})
            set(shown ${target})
            set(shown_run OFF)
        elseif(kind STREQUAL "cpp")
            block_test(${name}.PartOfMainAtLine${line} excerpt ${file}
                -DSOURCE=${PROJECT_SOURCE_DIR}/main.cpp)
        elseif(kind STREQUAL "output")
            if(shown AND NOT shown_run)
                set(run $<TARGET_FILE:${shown}>)
            else()
                set(run $<TARGET_FILE:swap_demo>)
            endif()
            block_test(${name}.OutputAtLine${line} output ${file} -DPROGRAM=${run}
                "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DWINDOWS=${WIN32})
            set(shown_run ON)
        elseif(kind STREQUAL "console")
            block_test(${name}.ConsoleAtLine${line} console ${file}
                -DPROGRAM_SOURCE=${program} -DBUILD=${build_folder})
            set(shown_run ON)
        elseif(kind MATCHES "^(gdb|lldb)$")
            block_test(${name}.DebuggerSessionAtLine${line} ${kind} ${file}
                -DPROGRAM=$<TARGET_FILE:swap_demo_debug> "-DDEBUGGER=${debugger_${kind}}")
        elseif(kind STREQUAL "text")
            block_test(${name}.StepTableAtLine${line} table ${file}
                -DPROGRAM=$<TARGET_FILE:swap_demo_debug> "-DDEBUGGER=${GDB}")
        elseif(NOT kind STREQUAL "sh")
            message(FATAL_ERROR "${path}:${line}: no test knows a ```${kind} block")
        endif()
        math(EXPR line "${line} + ${lines} + 1")
    endwhile()
    if(shown AND NOT shown_run)
        message(FATAL_ERROR "${path}: its last program's run is not shown")
    endif()

    # The inventory, against the one pinned for the document.
    string(REPLACE ";" ", " found "${kinds}")
    string(REPLACE ";" ", " pinned "${ARGN}")
    add_test(NAME ${name}.Blocks COMMAND ${CMAKE_COMMAND} -E compare_files
        ${blocks}/found.txt ${blocks}/pinned.txt)
    file(WRITE ${blocks}/found.txt "${found}\n")
    file(WRITE ${blocks}/pinned.txt "${pinned}\n")

    file(WRITE ${blocks}/commands.txt "${commands}")
    add_test(NAME ${name}.CommandPaths
        COMMAND ${CMAKE_COMMAND} -DCHECK=paths -DCOMMANDS=${blocks}/commands.txt
            -P ${check_script})

    # Its pictures, each with its text alternative.
    string(REGEX MATCHALL "\n!\\[[^]]+\\]\\([^)]+\\.svg\\)" pictures "${whole}")
    set(index 0)
    foreach(picture IN LISTS pictures)
        string(REGEX MATCH "!\\[([^]]+)\\]\\(([^)]+)\\)" picture "${picture}")
        math(EXPR index "${index} + 1")
        file(WRITE ${blocks}/picture${index}.alt "${CMAKE_MATCH_1}")
        get_filename_component(folder ${document} DIRECTORY)
        get_filename_component(svg ${CMAKE_MATCH_2} ABSOLUTE BASE_DIR ${folder})
        add_test(NAME ${name}.Picture${index}
            COMMAND ${CMAKE_COMMAND} -DCHECK=picture -DPICTURE=${svg}
                -DALT=${blocks}/picture${index}.alt -DBLOCK=${blocks}/picture${index}
                -DPROGRAM=$<TARGET_FILE:swap_demo_debug> "-DDEBUGGER=${GDB}"
                "-DXMLLINT=${XMLLINT}" -P ${check_script})
        set_tests_properties(${name}.Picture${index} PROPERTIES
            SKIP_REGULAR_EXPRESSION "not checked")
    endforeach()

    add_test(NAME ${name}.Links
        COMMAND ${CMAKE_COMMAND} -DCHECK=links -DDOCUMENT=${document} -P ${check_script})
endfunction()

# The link check, shown to fail on a link that leads nowhere.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/documents/wrong-link.md
    "The [lesson](lesson.md) is not here.\n")
add_test(NAME Checker.RefusesALinkThatLeadsNowhere
    COMMAND ${CMAKE_COMMAND} -DCHECK=links
        -DDOCUMENT=${CMAKE_CURRENT_BINARY_DIR}/documents/wrong-link.md -P ${check_script})
set_tests_properties(Checker.RefusesALinkThatLeadsNowhere PROPERTIES WILL_FAIL TRUE)
