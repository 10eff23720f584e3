# Every code block of README.md, tested for what it claims to be:
#   ```cpp with a main   a program: built, run, and its output compared with
#                        the ```output block that follows it
#   ```cpp without one   a part of main.cpp, word for word
#   ```output otherwise  what swap_demo prints
#   ```gdb               a session that gdb replays against a debug build
# Blocks of any other kind (```sh, ```text) are not tested here.
set(readme ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
file(READ ${readme} readme_text)
string(REPLACE "\r\n" "\n" readme_text "${readme_text}")
set(text "${readme_text}")
set(blocks ${CMAKE_CURRENT_BINARY_DIR}/readme)
file(REMOVE_RECURSE ${blocks}) # no block that the README no longer has
set(check ${CMAKE_CURRENT_SOURCE_DIR}/check_readme.cmake)

# main.cpp with debug information and no optimisation, for gdb.
add_executable(swap_demo_debug ${PROJECT_SOURCE_DIR}/main.cpp)
target_compile_features(swap_demo_debug PRIVATE cxx_std_11)
target_compile_options(swap_demo_debug PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-g -O0>)
find_program(GDB gdb)
if(CMAKE_CROSSCOMPILING)
    set(GDB "") # this machine's gdb cannot run a program built for another
endif()

set(shown swap_demo) # the program that the next ```output block shows
set(line 1)
while(text MATCHES "\n```([a-z]+)\n")
    set(kind ${CMAKE_MATCH_1})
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
        message(FATAL_ERROR "README.md:${line}: the ```${kind} block has no end")
    endif()
    math(EXPR length "${end} + 1")
    string(SUBSTRING "${text}" 0 ${length} block)
    string(SUBSTRING "${text}" ${length} -1 text)
    string(REGEX MATCHALL "\n" newlines "${block}")
    list(LENGTH newlines lines)

    if(NOT shown STREQUAL "swap_demo" AND NOT kind STREQUAL "output")
        message(FATAL_ERROR "README.md:${line}: a ```output block must "
            "follow the program above")
    endif()
    set(file ${blocks}/line${line}.${kind})
    file(WRITE ${file} "${block}")
    if(kind STREQUAL "cpp" AND block MATCHES "(^|\n)int main\\(")
        add_executable(readme_line${line} ${file})
        target_compile_features(readme_line${line} PRIVATE cxx_std_11)
        if(CMAKE_CXX_CLANG_TIDY)
            # The by-value example stores values that it never reads: its point.
            set_target_properties(readme_line${line} PROPERTIES CXX_CLANG_TIDY
                "${CMAKE_CXX_CLANG_TIDY};--checks=-clang-analyzer-deadcode.DeadStores")
        endif()
        set(shown readme_line${line})
    elseif(kind STREQUAL "cpp")
        add_test(NAME Readme.PartOfMainAtLine${line}
            COMMAND ${CMAKE_COMMAND} -DCHECK=excerpt -DBLOCK=${file}
                -DSOURCE=${PROJECT_SOURCE_DIR}/main.cpp -P ${check})
    elseif(kind STREQUAL "output")
        add_test(NAME Readme.OutputAtLine${line}
            COMMAND ${CMAKE_COMMAND} -DCHECK=output -DBLOCK=${file}
                -DPROGRAM=$<TARGET_FILE:${shown}>
                "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DWINDOWS=${WIN32}
                -P ${check})
        set(shown swap_demo)
    elseif(kind STREQUAL "gdb")
        add_test(NAME Readme.DebuggerSessionAtLine${line}
            COMMAND ${CMAKE_COMMAND} -DCHECK=gdb -DBLOCK=${file}
                -DPROGRAM=$<TARGET_FILE:swap_demo_debug> "-DGDB=${GDB}" -P ${check})
        set_tests_properties(Readme.DebuggerSessionAtLine${line} PROPERTIES
            SKIP_REGULAR_EXPRESSION "not replayed")
    endif()
    math(EXPR line "${line} + ${lines} + 1")
endwhile()
if(NOT shown STREQUAL "swap_demo")
    message(FATAL_ERROR "README.md: its last program has no ```output block")
endif()

# The picture: its text alternative, and the picture itself.
if(NOT readme_text MATCHES "\n!\\[[^]]+\\]\\((doc/[^)]+\\.svg)\\)")
    message(FATAL_ERROR "README.md shows no picture from doc/ with a text alternative")
endif()
set(picture ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1})
find_program(XMLLINT xmllint)
add_test(NAME Readme.Picture
    COMMAND ${CMAKE_COMMAND} -DCHECK=picture
        -DPICTURE=${picture} "-DXMLLINT=${XMLLINT}"
        -P ${check})
set_tests_properties(Readme.Picture PROPERTIES SKIP_REGULAR_EXPRESSION "not checked")
