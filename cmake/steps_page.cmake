# Puts the page that steps through the program together, at build time:
#   cmake -DTEMPLATE=doc/steps.html.in -DSTEPS=doc/steps.json -DSOURCE=main.cpp
#         -DOUTPUT=steps.html -P steps_page.cmake
# The template's one inline style and one inline script are allowed by their
# hashes in its Content-Security-Policy; the source goes in as text, and the
# steps as a JSON block, which does not run.
cmake_minimum_required(VERSION 3.22)

# The SHA-256 of `text` in base64, as a Content-Security-Policy names it.
function(csp_hash text out)
    string(SHA256 hex "${text}")
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(encoded "")
    # 32 bytes: ten groups of three, then two bytes and one padding =.
    foreach(start RANGE 0 60 6)
        string(SUBSTRING "${hex}" ${start} 6 group)
        string(LENGTH "${group}" length)
        if(length EQUAL 4)
            set(group "${group}00")
        endif()
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${bits} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 digit)
            string(APPEND encoded "${digit}")
        endforeach()
    endforeach()
    string(SUBSTRING "${encoded}" 0 43 encoded)
    set(${out} "sha256-${encoded}=" PARENT_SCOPE)
endfunction()

# Read with Unix line ends, as the browser reads the text that it hashes.
foreach(input TEMPLATE STEPS SOURCE)
    file(READ "${${input}}" ${input}_text)
    string(REPLACE "\r\n" "\n" ${input}_text "${${input}_text}")
endforeach()
set(page "${TEMPLATE_text}")

foreach(element style script)
    if(NOT page MATCHES "<${element}>(.*)</${element}>")
        message(FATAL_ERROR "${TEMPLATE} has no <${element}> element")
    endif()
    csp_hash("${CMAKE_MATCH_1}" ${element}_hash)
endforeach()
string(REPLACE "@STYLE_HASH@" "${style_hash}" page "${page}")
string(REPLACE "@SCRIPT_HASH@" "${script_hash}" page "${page}")

# The source as the text of an element; the steps as JSON, where \u003c
# keeps a < in a string from ending the block.
string(REPLACE "&" "&amp;" source "${SOURCE_text}")
string(REPLACE "<" "&lt;" source "${source}")
string(REPLACE ">" "&gt;" source "${source}")
string(REPLACE "<" "\\u003c" steps "${STEPS_text}")
string(STRIP "${steps}" steps)
get_filename_component(file "${SOURCE}" NAME)
string(REPLACE "@FILE@" "${file}" page "${page}")
string(REPLACE "@SOURCE@" "${source}" page "${page}")
string(REPLACE "@STEPS@" "${steps}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
