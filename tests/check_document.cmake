# One check of a document or of what ships it, run by CTest (see
# documents.cmake and CMakeLists.txt):
#   cmake -DCHECK=output   -DBLOCK=file -DPROGRAM=path [-DEMULATOR=cmd]
#         [-DWINDOWS=ON] -P this
#   cmake -DCHECK=excerpt  -DBLOCK=file -DSOURCE=main.cpp -P this
#   cmake -DCHECK=refused  -DBLOCK=file "-DCOMPILER=command;flags" -P this
#   cmake -DCHECK=console  -DBLOCK=file [-DPROGRAM_SOURCE=file] [-DBUILD=folder]
#         -P this
#   cmake -DCHECK=gdb      -DBLOCK=file -DPROGRAM=path -DDEBUGGER=gdb -P this
#   cmake -DCHECK=lldb     -DBLOCK=file -DPROGRAM=path -DDEBUGGER=lldb -P this
#   cmake -DCHECK=table    -DBLOCK=file -DPROGRAM=path -DDEBUGGER=gdb -P this
#   cmake -DCHECK=picture  -DPICTURE=file.svg -DALT=file -DPROGRAM=path
#         -DDEBUGGER=gdb -DXMLLINT=path -P this
#   cmake -DCHECK=links    -DDOCUMENT=file.md -P this
#   cmake -DCHECK=installed -DBUILD=folder -DCONFIG=name "-DCOMPONENTS=a;b"
#         -DFOLDER=prefix -DLIST=file -DDOCUMENT=path/in/prefix.md
#         [-DPAGE=swap_demo.1] -P this
#   cmake -DCHECK=manual_files -DPAGE=swap_demo.1 -DROOT=folder [-DPREFIX=/usr/]
#         -P this
#   cmake -DCHECK=licence  -DLICENSE=file -DCOPYRIGHT=file -P this
#   cmake -DCHECK=paths    -DCOMMANDS=file -P this
#   cmake -DCHECK=facts    -DTABLE=file -DSOURCE_DIR=folder -DPROGRAM=path
#         [-DEMULATOR=cmd] [-DWINDOWS=ON] -P this
# A check that cannot run here prints "not checked" and passes; CTest shows
# it as skipped.
cmake_minimum_required(VERSION 3.22)

# Reads a file as text with Unix line ends.
function(read_text path out)
    file(READ "${path}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(not_checked why)
    message("${why}, so this is not checked.")
endfunction()

# The lines of `text` as a list; semicolons are kept as <semicolon>.
function(split_lines text out)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Every address in `text` numbered in the order it first appears: a run
# anywhere gives the same text as long as equal addresses stay equal.
function(number_addresses text out)
    set(count 0)
    while(text MATCHES "0x[0-9a-f]+")
        math(EXPR count "${count} + 1")
        string(REGEX REPLACE "${CMAKE_MATCH_0}([^0-9a-f]|$)" "<address ${count}>\\1"
            text "${text}")
    endwhile()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A debugger's transcript reduced to what it answers: the lines that match
# `pattern`, with paths, columns and process numbers left out, wrapped frame
# lines joined, and addresses numbered. The answer to printing a variable while
# the debugger stands at the line that declares it is leftover bits, which
# nothing fixes: `leftover` names those answers ($3, say).
function(answers transcript pattern leftover out)
    string(REPLACE "\n    at " " at " transcript "${transcript}")
    split_lines("${transcript}" lines)
    set(kept "")
    foreach(line IN LISTS lines)
        if(line MATCHES "${pattern}")
            string(REGEX REPLACE "[^ `(]*/(main\\.cpp)" "\\1" line "${line}")
            # Compilers place columns differently; lines are what matter.
            string(REGEX REPLACE "(main\\.cpp:[0-9]+):[0-9]+" "\\1" line "${line}")
            string(REGEX REPLACE "[Pp]rocess [0-9]+" "process <pid>" line "${line}")
            foreach(answer IN LISTS leftover)
                string(REPLACE "$" "\\$" answer "${answer}")
                if(line MATCHES "^(\\([^)]*\\) )?${answer} = ")
                    set(line "${CMAKE_MATCH_0}<leftover>")
                endif()
            endforeach()
            string(APPEND kept "${line}\n")
        endif()
    endforeach()
    number_addresses("${kept}" kept)
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# Replays the session in BLOCK with the debugger: `prompt` is its prompt,
# `pattern` the lines to compare, `first` the number of its first answer.
function(replay_session prompt pattern first)
    if(NOT DEBUGGER)
        not_checked("There is no ${CHECK} for this build (none was found, or the "
            "program is built for another system)")
        return()
    endif()
    read_text("${BLOCK}" session)
    split_lines("${session}" lines)
    set(commands "")
    set(count 0)
    set(number ${first})
    set(stands_at "")
    set(leftover "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^(-> +)?[0-9]+ *\t(.*)$")
            set(stands_at "${CMAKE_MATCH_2}")
        elseif(line MATCHES "^\\(${prompt}\\) (.*)$")
            set(command "${CMAKE_MATCH_1}")
            list(APPEND commands "${command}")
            if(command MATCHES "^(p|print) ([A-Za-z_]+)$")
                if(stands_at MATCHES "[A-Za-z_] ${CMAKE_MATCH_2} = ")
                    list(APPEND leftover "$${number}")
                endif()
            endif()
            if(command MATCHES "^(p|print) ")
                math(EXPR number "${number} + 1")
            endif()
        endif()
    endforeach()
    list(LENGTH commands count)
    string(REGEX MATCHALL "\n(\\([^)\n]*\\) )?\\$[0-9]+ = " values "\n${session}")
    list(LENGTH values values)
    if(count EQUAL 0 OR values EQUAL 0)
        message(FATAL_ERROR "${BLOCK} holds no (${prompt}) command, or no answer")
    endif()
    if(prompt STREQUAL "gdb")
        set(script "")
        foreach(command IN LISTS commands)
            string(APPEND script "${command}\n")
        endforeach()
        file(WRITE "${BLOCK}.commands" "${script}")
        set(run "${DEBUGGER}" -nx -batch -x "${BLOCK}.commands" "${PROGRAM}")
    else()
        set(run "${DEBUGGER}" --no-lldbinit --batch)
        foreach(command IN LISTS commands)
            list(APPEND run -o "${command}")
        endforeach()
        list(APPEND run "${PROGRAM}")
    endif()
    execute_process(COMMAND ${run} OUTPUT_VARIABLE printed
        ERROR_VARIABLE errors RESULT_VARIABLE status)
    answers("${session}" "${pattern}" "${leftover}" expected)
    answers("${printed}" "${pattern}" "${leftover}" replayed)
    # A pattern that let answers through uncompared would turn this off.
    string(REGEX MATCHALL "\\$[0-9]+ = " kept "${expected}")
    list(LENGTH kept kept)
    if(kept LESS values)
        message(FATAL_ERROR "${BLOCK}: ${values} answers, and only ${kept} "
            "of them compared:\n${expected}")
    endif()
    if(NOT status EQUAL 0 OR NOT replayed STREQUAL expected)
        message(FATAL_ERROR "${CHECK} exited with ${status} and answered\n"
            "${replayed}\nwhere the document shows\n${expected}\n"
            "Its whole output:\n${printed}${errors}")
    endif()
endfunction()

# mySwap traced through gdb: on entry and after each of its three steps,
# the variables as "aPtr bPtr a b tmp" (a pointer shown as &a or &b, tmp as
# - before its lifetime starts), and the statement of each step.
function(trace rows_out statements_out)
    set(row up "print a" "print b" "print &a" "print &b" down "print aPtr"
        "print bPtr" "print tmp")
    set(script "break mySwap\nrun\n")
    foreach(step 0 1 2 3)
        if(step GREATER 0)
            string(APPEND script "next\n")
        endif()
        foreach(command IN LISTS row)
            string(APPEND script "${command}\n")
        endforeach()
    endforeach()
    file(WRITE "${CHECK_FOLDER}/trace.gdb" "${script}")
    execute_process(COMMAND "${DEBUGGER}" -nx -batch -x "${CHECK_FOLDER}/trace.gdb"
        "${PROGRAM}" OUTPUT_VARIABLE printed ERROR_VARIABLE errors
        RESULT_VARIABLE status)
    split_lines("${printed}" lines)
    set(values "")
    set(statements "") # the line that each stop is at, seen before `up`
    set(shown "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\$[0-9]+ = (\\([^)]*\\) )?(.*)$")
            list(APPEND values "${CMAKE_MATCH_2}")
        elseif(line MATCHES "^[0-9]+\t +(.*)$")
            set(shown "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^#1 ")
            list(APPEND statements "${shown}")
        endif()
    endforeach()
    list(LENGTH values count)
    list(LENGTH statements stops)
    if(NOT status EQUAL 0 OR NOT count EQUAL 28 OR NOT stops EQUAL 4)
        message(FATAL_ERROR "gdb could not trace mySwap:\n${printed}${errors}")
    endif()
    set(rows "")
    foreach(step 0 1 2 3)
        math(EXPR base "${step} * 7")
        foreach(offset 0 1 2 3 4 5 6)
            math(EXPR index "${base} + ${offset}")
            list(GET values ${index} value${offset})
        endforeach()
        # value0..6: a, b, &a, &b, aPtr, bPtr, tmp
        foreach(pointer 4 5)
            if(value${pointer} STREQUAL value2)
                set(value${pointer} "&a")
            elseif(value${pointer} STREQUAL value3)
                set(value${pointer} "&b")
            endif()
        endforeach()
        if(step EQUAL 0)
            set(value6 "-")
        endif()
        list(APPEND rows "${value4} ${value5} ${value0} ${value1} ${value6}")
    endforeach()
    set(${rows_out} "${rows}" PARENT_SCOPE)
    set(${statements_out} "${statements}" PARENT_SCOPE)
endfunction()

# Fails unless the rows that a document gives equal the traced ones.
function(compare_rows what given traced)
    string(REPLACE ";" "\n" given_text "${given}")
    string(REPLACE ";" "\n" traced_text "${traced}")
    if(NOT given_text STREQUAL traced_text)
        message(FATAL_ERROR "${what} gives, as aPtr bPtr a b tmp,\n"
            "${given_text}\nwhere the traced run of mySwap has\n${traced_text}")
    endif()
endfunction()

# The value of attribute `name` in the element `element`.
function(attribute element name out)
    if(NOT element MATCHES " ${name}=\"([^\"]*)\"")
        message(FATAL_ERROR "${PICTURE}: no ${name} in ${element}")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The data-box name of the box in `boxes` that holds point x,y, give or
# take `slack`; empty when none does.
function(box_at boxes x y slack out)
    set(found "")
    foreach(box IN LISTS boxes)
        string(REPLACE "," ";" box "${box}")
        list(GET box 0 name)
        list(GET box 1 left)
        list(GET box 2 top)
        list(GET box 3 width)
        list(GET box 4 height)
        math(EXPR left "${left} - ${slack}")
        math(EXPR top "${top} - ${slack}")
        math(EXPR right "${left} + ${width} + 2 * ${slack}")
        math(EXPR bottom "${top} + ${height} + 2 * ${slack}")
        if(NOT x LESS left AND NOT x GREATER right
                AND NOT y LESS top AND NOT y GREATER bottom)
            set(found ${name})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The rows that the picture draws, read from where its values and arrows
# are: a value belongs to the box it is drawn in, and an arrow leaves the
# box its tail is in for the box its head touches.
function(picture_rows svg out)
    string(REPLACE "&amp;" "&" svg "${svg}")
    string(REPLACE ";" "<semicolon>" svg "${svg}")
    set(rows "")
    foreach(id entry after-1 after-2 after-3)
        if(NOT svg MATCHES "<g id=\"${id}\"[^>]*>(.*)")
            message(FATAL_ERROR "${PICTURE} has no row ${id}")
        endif()
        string(FIND "${CMAKE_MATCH_1}" "</g>" end)
        string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} group)
        string(REGEX MATCHALL "<rect [^>]*data-box=[^>]*>" rects "${group}")
        set(boxes "")
        foreach(rect IN LISTS rects)
            set(box "")
            foreach(name data-box x y width height)
                attribute("${rect}" ${name} value)
                list(APPEND box ${value})
            endforeach()
            string(REPLACE ";" "," box "${box}")
            list(APPEND boxes "${box}")
        endforeach()
        foreach(name aPtr bPtr a b tmp)
            set(${name} "-")
        endforeach()
        string(REGEX MATCHALL "<text [^>]*>[^<]*</text>" texts "${group}")
        foreach(text IN LISTS texts)
            attribute("${text}" x x)
            attribute("${text}" y y)
            box_at("${boxes}" ${x} ${y} 0 name)
            if(name)
                string(REGEX REPLACE ".*>([^<]*)</text>" "\\1" value "${text}")
                set(${name} "${value}")
            endif()
        endforeach()
        string(REGEX MATCHALL "<line [^>]*>" lines "${group}")
        set(arrows 0)
        foreach(line IN LISTS lines)
            foreach(name x1 y1 x2 y2)
                attribute("${line}" ${name} ${name})
            endforeach()
            box_at("${boxes}" ${x1} ${y1} 0 tail)
            box_at("${boxes}" ${x2} ${y2} 6 head)
            if(NOT tail OR NOT head)
                message(FATAL_ERROR "${PICTURE}, row ${id}: an arrow joins no two boxes")
            endif()
            if(NOT "${${tail}}" STREQUAL "&${head}")
                message(FATAL_ERROR "${PICTURE}, row ${id}: the arrow from ${tail}, "
                    "which holds ${${tail}}, points at ${head}")
            endif()
            math(EXPR arrows "${arrows} + 1")
        endforeach()
        if(NOT arrows EQUAL 2)
            message(FATAL_ERROR "${PICTURE}, row ${id}: ${arrows} arrows, not one per pointer")
        endif()
        list(APPEND rows "${aPtr} ${bPtr} ${a} ${b} ${tmp}")
    endforeach()
    set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The rows that a text alternative gives, in words: "aPtr holds &a and an
# arrow leads from it to a", and "on entry, a is 1, b is 2, tmp is not yet
# alive; after step 1, ...".
function(described_rows alt out)
    string(REGEX REPLACE "[ \n]+" " " alt "${alt}")
    foreach(pointer aPtr bPtr)
        if(NOT alt MATCHES "${pointer} holds (&[a-z]+) and an arrow leads from it to ([a-z]+)")
            message(FATAL_ERROR "The picture's text alternative does not say "
                "where ${pointer} points:\n${alt}")
        endif()
        if(NOT CMAKE_MATCH_1 STREQUAL "&${CMAKE_MATCH_2}")
            message(FATAL_ERROR "The picture's text alternative says that "
                "${pointer} holds ${CMAKE_MATCH_1} and points at ${CMAKE_MATCH_2}")
        endif()
        set(${pointer} ${CMAKE_MATCH_1})
    endforeach()
    string(REGEX MATCHALL "(On entry|after step [0-9]), a is [^,]+, b is [^,]+, tmp is [^;.]+"
        states "${alt}")
    set(rows "")
    foreach(state IN LISTS states)
        string(REGEX MATCH "a is ([^,]+), b is ([^,]+), tmp is (.+)$" state "${state}")
        set(tmp "${CMAKE_MATCH_3}")
        if(tmp STREQUAL "not yet alive")
            set(tmp "-")
        endif()
        list(APPEND rows "${aPtr} ${bPtr} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${tmp}")
    endforeach()
    set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# A transcript's expected output as a regular expression: "[..]" stands
# for any text within a line, and a line "..." for any number of lines.
function(output_pattern text out)
    split_lines("${text}" lines)
    set(pattern "^")
    foreach(line IN LISTS lines)
        if(line STREQUAL "...")
            string(APPEND pattern "([^\n]*\n)*")
            continue()
        endif()
        string(REPLACE "<semicolon>" ";" line "${line}")
        string(REGEX REPLACE "([][\\^$.|?*+()])" "\\\\\\1" line "${line}")
        string(REPLACE "\\[\\.\\.\\]" "[^\n]*" line "${line}")
        string(APPEND pattern "${line}\n")
    endforeach()
    set(${out} "${pattern}$" PARENT_SCOPE)
endfunction()

# The anchors that the headings of a Markdown file give, as GitHub makes
# them: lower case, spaces as hyphens, other punctuation dropped.
function(anchors_of path out)
    read_text("${path}" text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REGEX MATCHALL "(^|\n)#+ [^\n]+" headings "${text}")
    set(anchors "")
    foreach(heading IN LISTS headings)
        string(REGEX REPLACE "^\n?#+ " "" heading "${heading}")
        string(REPLACE "<semicolon>" "" heading "${heading}")
        string(TOLOWER "${heading}" anchor)
        string(REGEX REPLACE "[^a-z0-9 _-]" "" anchor "${anchor}")
        string(REPLACE " " "-" anchor "${anchor}")
        list(APPEND anchors "${anchor}")
    endforeach()
    set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

# Every relative link of a Markdown file leads to a file, and every
# #anchor to a heading of the file it names.
function(check_links document)
    read_text("${document}" text)
    get_filename_component(folder "${document}" DIRECTORY)
    # No bracket in a list element: CMake would not split the list there.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "](" "<link>" text "${text}")
    string(REGEX MATCHALL "<link>[^) ]+\\)" links "${text}")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^<link>(.*)\\)$" "\\1" target "${link}")
        if(target MATCHES "^[a-z]+:")
            continue() # not relative
        endif()
        string(REGEX MATCH "^([^#]*)(#(.*))?$" target "${target}")
        set(file "${CMAKE_MATCH_1}")
        set(anchor "${CMAKE_MATCH_3}")
        if(file STREQUAL "")
            set(path "${document}")
        else()
            set(path "${folder}/${file}")
        endif()
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${document}: the link ${target} leads nowhere")
        endif()
        if(anchor)
            anchors_of("${path}" anchors)
            if(NOT anchor IN_LIST anchors)
                message(FATAL_ERROR "${document}: ${path} has no heading for "
                    "the link ${target}")
            endif()
        endif()
    endforeach()
endfunction()

# Fails unless each file that the manual page's FILES section names under
# share/ is in `root`: with `prefix` /usr/, those of the Debian package; with
# none, those of the archive and of cmake --install, under their prefix.
function(check_manual_files page root prefix)
    read_text("${page}" text)
    if(NOT text MATCHES "\n\\.SH FILES\n(.*)")
        message(FATAL_ERROR "${page} has no FILES section")
    endif()
    string(REGEX REPLACE "\n\\.SH .*" "" files "${CMAKE_MATCH_1}")
    string(REPLACE "\\-" "-" files "${files}")
    string(REGEX MATCHALL "\n\\.IR? [^ \n]+" paths "\n${files}")
    set(count 0)
    foreach(path IN LISTS paths)
        string(REGEX REPLACE "^\n\\.IR? " "" path "${path}")
        if(path MATCHES "^${prefix}share/")
            string(LENGTH "${prefix}" length)
            string(SUBSTRING "${path}" ${length} -1 path)
            if(NOT EXISTS "${root}/${path}")
                message(FATAL_ERROR "${page} names ${prefix}${path}, which is "
                    "not in ${root}")
            endif()
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    if(count EQUAL 0)
        message(FATAL_ERROR "${page} names no file under ${prefix}share/")
    endif()
endfunction()

get_filename_component(CHECK_FOLDER "${BLOCK}.check" ABSOLUTE)
if(BLOCK)
    file(REMOVE_RECURSE "${CHECK_FOLDER}")
    file(MAKE_DIRECTORY "${CHECK_FOLDER}")
endif()

if(CHECK STREQUAL "output")
    read_text("${BLOCK}" expected)
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
        OUTPUT_VARIABLE printed RESULT_VARIABLE status)
    if(WINDOWS) # where a text stream ends its lines in CRLF
        string(REPLACE "\r\n" "\n" printed "${printed}")
    endif()
    if(expected STREQUAL "" OR NOT status EQUAL 0 OR NOT printed STREQUAL expected)
        message(FATAL_ERROR "${PROGRAM} exited with ${status} and printed\n"
            "${printed}\nwhere the document shows\n${expected}")
    endif()

elseif(CHECK STREQUAL "excerpt")
    read_text("${BLOCK}" excerpt)
    read_text("${SOURCE}" source)
    string(FIND "\n${source}" "\n${excerpt}" at)
    if(excerpt STREQUAL "" OR at LESS 0)
        message(FATAL_ERROR "These lines are not in ${SOURCE} as the "
            "document shows them:\n${excerpt}")
    endif()

elseif(CHECK STREQUAL "refused")
    # Compiled with the project's compiler and flags, it must be refused
    # with an error, not merely warned about.
    list(GET COMPILER 0 compiler)
    if(compiler MATCHES "cl(\\.exe)?$")
        set(only_check /Zs)
    else()
        set(only_check -fsyntax-only)
    endif()
    file(COPY_FILE "${BLOCK}" "${CHECK_FOLDER}/x.cpp")
    execute_process(COMMAND ${COMPILER} ${only_check} x.cpp
        WORKING_DIRECTORY "${CHECK_FOLDER}"
        OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(status EQUAL 0 OR NOT "${printed}${errors}" MATCHES "error")
        message(FATAL_ERROR "${COMPILER} compiles the program that the "
            "document says it refuses (status ${status}):\n${printed}${errors}")
    endif()

elseif(CHECK STREQUAL "console")
    # bash, as a learner's terminal most often has, or else a POSIX shell.
    find_program(SH NAMES bash sh)
    if(NOT SH)
        not_checked("There is no POSIX shell here to run the commands")
        return()
    endif()
    if(PROGRAM_SOURCE)
        file(COPY_FILE "${PROGRAM_SOURCE}" "${CHECK_FOLDER}/x.cpp")
    endif()
    read_text("${BLOCK}" transcript)
    # build/ is the build folder: the one under test, where this system can
    # run its programs.
    if(transcript MATCHES "(^|[ ;{(])build/")
        if(NOT BUILD)
            not_checked("The commands run a program built for another system")
            return()
        endif()
        file(CREATE_LINK "${BUILD}" "${CHECK_FOLDER}/build" SYMBOLIC)
    endif()
    string(REPLACE ";" "<semicolon>" transcript "${transcript}")
    # Each "$ command" and the lines up to the next one: what it prints.
    string(REGEX MATCHALL "(^|\n)\\$ [^\n]*" commands "${transcript}")
    if(NOT commands)
        message(FATAL_ERROR "${BLOCK} holds no \"$ \" command")
    endif()
    string(REGEX REPLACE "(^|\n)\\$ [^\n]*\n" "\n<command>" outputs "\n${transcript}")
    string(REPLACE "\n<command>" ";" outputs "${outputs}")
    list(REMOVE_AT outputs 0)
    set(index 0)
    foreach(command IN LISTS commands)
        string(REGEX REPLACE "^\n?\\$ " "" command "${command}")
        string(REPLACE "<semicolon>" ";" command "${command}")
        list(GET outputs ${index} expected)
        string(REPLACE "<semicolon>" ";" expected "${expected}")
        math(EXPR index "${index} + 1")
        # A compiler or debugger that the command starts may be missing.
        if(command MATCHES "^(g\\+\\+|clang\\+\\+|gdb|lldb) ")
            find_program(TOOL_${index} ${CMAKE_MATCH_1})
            if(NOT TOOL_${index})
                not_checked("There is no ${CMAKE_MATCH_1} here")
                return()
            endif()
        endif()
        # Run as a learner's shell runs it, with both streams on one channel.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                --unset=ASAN_OPTIONS --unset=UBSAN_OPTIONS --unset=GCC_COLORS
                "${SH}" -c "exec 2>&1; ${command}"
            WORKING_DIRECTORY "${CHECK_FOLDER}"
            OUTPUT_VARIABLE printed ERROR_VARIABLE printed)
        output_pattern("${expected}" pattern)
        if(expected STREQUAL "" OR NOT printed MATCHES "${pattern}")
            message(FATAL_ERROR "$ ${command}\nprinted\n${printed}\n"
                "where the document shows\n${expected}")
        endif()
    endforeach()

elseif(CHECK STREQUAL "gdb")
    replay_session(gdb
        "^(\\$[0-9]+ = |[0-9]+\t|#[0-9]+ |Breakpoint [0-9]+, |main \\(\\) at |Before swap|After  swap|\\[Inferior )"
        1)

elseif(CHECK STREQUAL "lldb")
    replay_session(lldb
        "^(\\([^)]*\\) \\$[0-9]+ = |-> +[0-9]+|\\*? *frame #[0-9]+: |Before swap|After  swap|Process [0-9]+ exited)"
        0)

elseif(CHECK STREQUAL "table")
    if(NOT DEBUGGER)
        not_checked("There is no gdb for this build to trace mySwap")
        return()
    endif()
    trace(traced statements)
    read_text("${BLOCK}" table)
    split_lines("${table}" lines)
    list(REMOVE_AT lines 0) # the heading
    set(given "")
    set(step 0)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^(.*[^ ]) +([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+)$")
            message(FATAL_ERROR "${BLOCK}: a row without five values: ${line}")
        endif()
        list(APPEND given "${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} ${CMAKE_MATCH_6}")
        # Each row after the first names the step it follows.
        set(label "${CMAKE_MATCH_1}")
        if(step GREATER 0)
            math(EXPR index "${step} - 1")
            list(GET statements ${index} statement)
            if(NOT label STREQUAL "after ${step}: ${statement}")
                message(FATAL_ERROR "${BLOCK}: the row \"${label}\" is not "
                    "\"after ${step}: ${statement}\"")
            endif()
        elseif(NOT label STREQUAL "on entry")
            message(FATAL_ERROR "${BLOCK}: the first row is not \"on entry\"")
        endif()
        math(EXPR step "${step} + 1")
    endforeach()
    compare_rows("The table" "${given}" "${traced}")

elseif(CHECK STREQUAL "picture")
    read_text("${PICTURE}" svg)
    read_text("${ALT}" alt)
    if(XMLLINT)
        execute_process(COMMAND "${XMLLINT}" --noout "${PICTURE}" RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${PICTURE} is not well-formed XML")
        endif()
    endif()
    # The picture's own description is its text alternative.
    if(NOT svg MATCHES "<desc>([^<]*)</desc>")
        message(FATAL_ERROR "${PICTURE} has no <desc>")
    endif()
    string(REPLACE "&amp;" "&" desc "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ \n]+" " " desc "${desc}")
    string(REGEX REPLACE "[ \n]+" " " alt "${alt}")
    if(NOT desc STREQUAL alt)
        message(FATAL_ERROR "${PICTURE}'s <desc> is not the document's text "
            "alternative:\n${desc}\n${alt}")
    endif()
    if(NOT DEBUGGER)
        not_checked("There is no gdb for this build to trace mySwap")
        return()
    endif()
    trace(traced statements)
    picture_rows("${svg}" drawn)
    compare_rows("The picture" "${drawn}" "${traced}")
    described_rows("${alt}" described)
    compare_rows("The picture's text alternative" "${described}" "${traced}")

elseif(CHECK STREQUAL "links")
    check_links("${DOCUMENT}")

elseif(CHECK STREQUAL "installed")
    # Installed by components, as cmake --install installs them all, into a
    # folder of the test's: each install lists its files in a manifest of its
    # own, and the build's install_manifest.txt stays as it was.
    file(REMOVE_RECURSE "${FOLDER}")
    foreach(component IN LISTS COMPONENTS)
        execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}"
            --config "${CONFIG}" --prefix "${FOLDER}" --component ${component}
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    # Exactly the files that the list names.
    file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
    list(SORT installed)
    string(REPLACE ";" "\n" installed "${installed}\n")
    file(READ "${LIST}" expected)
    if(NOT installed STREQUAL expected)
        message(FATAL_ERROR "cmake --install installs\n${installed}where ${LIST} "
            "lists\n${expected}Change the list if the install is meant to change.")
    endif()
    check_links("${FOLDER}/${DOCUMENT}")
    if(PAGE)
        check_manual_files("${PAGE}" "${FOLDER}" "")
    endif()

elseif(CHECK STREQUAL "manual_files")
    check_manual_files("${PAGE}" "${ROOT}" "${PREFIX}")

elseif(CHECK STREQUAL "facts")
    # What the program and the shell do, measured once; then each row of the
    # table: document|phrase with {} for the figure|what it is.
    # To a file: a variable would lose the carriage returns.
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" OUTPUT_FILE "${TABLE}.output"
        RESULT_VARIABLE status)
    set(measured_success_status ${status})
    file(READ "${TABLE}.output" printed)
    if(NOT printed MATCHES "^[^\n]*\n[^\n]*\n$")
        message(FATAL_ERROR "${PROGRAM} printed no two lines:\n${printed}")
    endif()
    # Bytes as written: file(READ) as text would drop carriage returns too.
    file(SIZE "${TABLE}.output" all)
    file(READ "${TABLE}.output" bytes HEX)
    string(REGEX REPLACE "(..)" "\\1;" bytes "${bytes}")
    list(FIND bytes 0a line)
    math(EXPR line "${line} + 1")
    if(printed MATCHES "== +(-?[0-9]+), (-?[0-9]+)\r?\n")
        set(measured_a ${CMAKE_MATCH_1})
        set(measured_b ${CMAKE_MATCH_2})
    endif()
    # Windows text streams write CR LF where others write LF.
    if(WINDOWS)
        set(measured_windows_line_bytes ${line})
        set(measured_windows_bytes ${all})
        math(EXPR measured_line_bytes "${line} - 1")
        math(EXPR measured_bytes "${all} - 2")
    else()
        set(measured_line_bytes ${line})
        set(measured_bytes ${all})
        math(EXPR measured_windows_line_bytes "${line} + 1")
        math(EXPR measured_windows_bytes "${all} + 2")
    endif()
    set(measured_by_shell "write error status" "SIGPIPE status" "SIGPIPE number"
        "SIGSEGV status" "SIGSEGV number")
    find_program(SH sh)
    if(SH)
        string(REPLACE ";" " " run "${EMULATOR} \"${PROGRAM}\"")
        execute_process(COMMAND "${SH}" -c "${run} >&-" OUTPUT_QUIET ERROR_QUIET
            RESULT_VARIABLE measured_write_error_status)
        foreach(signal PIPE SEGV)
            execute_process(COMMAND "${SH}" -c
                "sh -c 'kill -${signal} $$'; echo $?" OUTPUT_VARIABLE status
                ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
            set(measured_SIG${signal}_status ${status})
            execute_process(COMMAND "${SH}" -c
                "n=1; while [ \"$(kill -l $n)\" != ${signal} ]; do n=$((n + 1)); done; echo $n"
                OUTPUT_VARIABLE number OUTPUT_STRIP_TRAILING_WHITESPACE)
            set(measured_SIG${signal}_number ${number})
        endforeach()
    endif()
    # What the build asks for.
    set(measured_minimum_CMake "${MINIMUM_CMAKE}")
    set(measured_minimum_GoogleTest "${MINIMUM_GOOGLETEST}")
    file(STRINGS "${TABLE}" rows)
    set(wrong "")
    foreach(row IN LISTS rows)
        # The phrase may hold | itself: the first and the last one part the row.
        if(NOT row MATCHES "^([^|]+)\\|(.+)\\|([^|]+)$")
            message(FATAL_ERROR "${TABLE}: not document|phrase|what: ${row}")
        endif()
        set(document "${CMAKE_MATCH_1}")
        set(phrase "${CMAKE_MATCH_2}")
        set(what "${CMAKE_MATCH_3}")
        string(REPLACE " " "_" key "${what}")
        if(NOT DEFINED measured_${key})
            if(NOT what IN_LIST measured_by_shell)
                message(FATAL_ERROR "${TABLE}: nothing measures \"${what}\"")
            endif()
            message("${what} is not measured here, with no shell (${document}: ${phrase}).")
            continue()
        endif()
        read_text("${SOURCE_DIR}/${document}" text)
        string(REGEX REPLACE "([][\\^$.|?*+()])" "\\\\\\1" pattern "${phrase}")
        string(REPLACE " " "[ \n]+" pattern "${pattern}")
        string(REPLACE "{}" "(-?[0-9]+(\\.[0-9]+)*)" pattern "${pattern}")
        if(NOT text MATCHES "${pattern}")
            string(APPEND wrong "${document} no longer says \"${phrase}\".\n")
        elseif(NOT CMAKE_MATCH_1 STREQUAL measured_${key})
            string(APPEND wrong "${document} says \"${phrase}\" with ${CMAKE_MATCH_1} "
                "for ${what}, which is ${measured_${key}}.\n")
        endif()
    endforeach()
    if(wrong)
        message(FATAL_ERROR "${wrong}")
    endif()

elseif(CHECK STREQUAL "paths")
    # Each path into build/ that a command uses is a folder that a command
    # before it, or the same one, makes with -B, or a file directly in one.
    file(STRINGS "${COMMANDS}" commands)
    set(made "")
    set(wrong "")
    foreach(command IN LISTS commands)
        string(REGEX REPLACE "[;|&(){}<>\"]" " " words " ${command} ")
        string(REGEX MATCHALL " -B [^ ]+" folders "${words}")
        foreach(folder IN LISTS folders)
            string(REGEX REPLACE "^ -B (\\./)?" "" folder "${folder}")
            list(APPEND made "${folder}")
        endforeach()
        string(REGEX MATCHALL " (\\./)?build(/[^ ]*)?" paths "${words}")
        foreach(path IN LISTS paths)
            string(REGEX REPLACE "^ (\\./)?" "" path "${path}")
            string(REGEX REPLACE "/$" "" path "${path}")
            set(longest "")
            foreach(folder IN LISTS made)
                string(FIND "${path}/" "${folder}/" at)
                string(LENGTH "${folder}" length)
                string(LENGTH "${longest}" longest_length)
                if(at EQUAL 0 AND length GREATER longest_length)
                    set(longest "${folder}")
                endif()
            endforeach()
            string(LENGTH "${longest}" length)
            if(length GREATER 0)
                string(SUBSTRING "${path}" ${length} -1 rest)
            endif()
            if(NOT longest OR rest MATCHES "^/.*/")
                string(APPEND wrong "${path}, in: ${command}\n")
            endif()
        endforeach()
    endforeach()
    if(wrong)
        message(FATAL_ERROR "No command before these makes the folder they "
            "use:\n${wrong}")
    endif()

elseif(CHECK STREQUAL "licence")
    # LICENSE is the Expat licence that doc/copyright gives for every file:
    # its text, less the indent, with " ." for an empty line.
    read_text("${LICENSE}" licence)
    read_text("${COPYRIGHT}" copyright)
    set(at -1)
    if(copyright MATCHES "\nFiles: \\*\nCopyright: ([^\n]+)\nLicense: Expat\n")
        string(FIND "${licence}" "MIT License\n\nCopyright (c) ${CMAKE_MATCH_1}\n\n" at)
    endif()
    if(NOT at EQUAL 0 OR NOT licence MATCHES "^MIT License\n\nCopyright [^\n]+\n\n(.*)$")
        message(FATAL_ERROR "${LICENSE} does not begin \"MIT License\" and the "
            "copyright that ${COPYRIGHT} gives for all files under Expat")
    endif()
    set(terms "${CMAKE_MATCH_1}")
    if(NOT copyright MATCHES "\nLicense: Expat\n( [^\n]*\n)+$")
        message(FATAL_ERROR "${COPYRIGHT} has no Expat text")
    endif()
    string(REGEX MATCH "\nLicense: Expat\n( [^\n]*\n)+$" text "${copyright}")
    string(REGEX REPLACE "^\nLicense: Expat\n" "" text "${text}")
    string(REPLACE "\n .\n" "\n\n" text "\n${text}")
    string(REPLACE "\n " "\n" text "${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    if(NOT text STREQUAL terms)
        message(FATAL_ERROR "The terms in ${LICENSE} are not the Expat text of "
            "${COPYRIGHT}:\n${terms}\n${text}")
    endif()

else()
    message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
