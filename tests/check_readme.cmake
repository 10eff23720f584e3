# One check of a README.md block, run by CTest (see readme.cmake):
#   cmake -DCHECK=output  -DBLOCK=file -DPROGRAM=path [-DEMULATOR=cmd]
#         [-DWINDOWS=ON] -P this
#   cmake -DCHECK=excerpt -DBLOCK=file -DSOURCE=main.cpp -P this
#   cmake -DCHECK=gdb     -DBLOCK=file -DPROGRAM=path -DGDB=path -P this
#   cmake -DCHECK=picture -DPICTURE=file.svg -DXMLLINT=path -P this
cmake_minimum_required(VERSION 3.22)

# Reads a file as text with Unix line ends.
function(read_text path out)
    file(READ "${path}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines of `text` that match `pattern`, joined by newlines, with every
# address numbered in the order it first appears: a session run anywhere
# gives the same text as long as equal addresses stay equal.
function(kept_lines text pattern out)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(kept "")
    foreach(line IN LISTS lines)
        if(line MATCHES "${pattern}")
            string(APPEND kept "${line}\n")
        endif()
    endforeach()
    set(count 0)
    while(kept MATCHES "0x[0-9a-f]+")
        math(EXPR count "${count} + 1")
        string(REGEX REPLACE "${CMAKE_MATCH_0}([^0-9a-f]|$)" "<address ${count}>\\1"
            kept "${kept}")
    endwhile()
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "output")
    read_text("${BLOCK}" expected)
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
        OUTPUT_VARIABLE printed RESULT_VARIABLE status)
    if(WINDOWS) # where a text stream ends its lines in CRLF
        string(REPLACE "\r\n" "\n" printed "${printed}")
    endif()
    if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
        message(FATAL_ERROR "${PROGRAM} exited with ${status} and printed\n"
            "${printed}\nwhere README.md shows\n${expected}")
    endif()

elseif(CHECK STREQUAL "excerpt")
    read_text("${BLOCK}" excerpt)
    read_text("${SOURCE}" source)
    string(FIND "\n${source}" "\n${excerpt}" at)
    if(at LESS 0)
        message(FATAL_ERROR "These lines are not in ${SOURCE} as README.md "
            "shows them:\n${excerpt}")
    endif()

elseif(CHECK STREQUAL "gdb")
    if(NOT GDB)
        message("There is no gdb for this build (none was found, or the "
            "program is built for another system), so the session is not replayed.")
        return()
    endif()
    read_text("${BLOCK}" session)
    # The commands typed at gdb's prompt, to run in batch mode.
    string(REGEX MATCHALL "\\(gdb\\) [^\n]*" prompts "${session}")
    set(commands "")
    foreach(prompt IN LISTS prompts)
        string(SUBSTRING "${prompt}" 6 -1 command)
        string(APPEND commands "${command}\n")
    endforeach()
    get_filename_component(script "${BLOCK}.commands" ABSOLUTE)
    file(WRITE "${script}" "${commands}")
    execute_process(COMMAND "${GDB}" -nx -batch -x "${script}" "${PROGRAM}"
        OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE status)
    # What gdb answers: values ($1 = 1) and the source lines it stops at.
    set(answers "^(\\$[0-9]+ = |[0-9]+\t)")
    kept_lines("${session}" "${answers}" expected)
    kept_lines("${printed}" "${answers}" replayed)
    if(NOT status EQUAL 0 OR NOT replayed STREQUAL expected)
        message(FATAL_ERROR "gdb exited with ${status} and answered\n"
            "${replayed}\nwhere README.md shows\n${expected}\n"
            "gdb's whole output:\n${printed}${errors}")
    endif()

elseif(CHECK STREQUAL "picture")
    read_text("${PICTURE}" svg)
    foreach(name aPtr bPtr tmp)
        if(NOT svg MATCHES ">${name}<")
            message(FATAL_ERROR "${PICTURE} names no ${name}")
        endif()
    endforeach()
    if(NOT XMLLINT)
        message("xmllint is missing here, so the picture's XML is not checked.")
        return()
    endif()
    execute_process(COMMAND "${XMLLINT}" --noout "${PICTURE}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PICTURE} is not well-formed XML")
    endif()

else()
    message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
