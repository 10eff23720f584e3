# The lesson as it ships, beside examples/main.cpp and exercises/: each of
# its links to the source and to the exercises, in any form that Markdown
# gives a link (inline, with a title or in <>, or a reference definition),
# leads there instead. Included by CMakeLists.txt, and run by the tests on
# every form of link:
#   cmake -DLESSON=in.md -DSHIPPED=out.md -P cmake/lesson.cmake
function(swap_demo_ship_lesson lesson shipped)
    file(READ ${lesson} text)
    set(link "(\\]\\([ \t]*<?|\\]:[ \t]+<?)")
    string(REGEX REPLACE "${link}\\.\\./main\\.cpp" "\\1examples/main.cpp" text "${text}")
    string(REGEX REPLACE "${link}\\.\\./exercises/" "\\1exercises/" text "${text}")
    # Written as it is (file(CONFIGURE) would replace any @name@ in it), and
    # copied only when it changed, so that nothing rebuilds for nothing.
    file(WRITE ${shipped}.new "${text}")
    file(COPY_FILE ${shipped}.new ${shipped} ONLY_IF_DIFFERENT)
    file(REMOVE ${shipped}.new)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND LESSON)
    swap_demo_ship_lesson(${LESSON} ${SHIPPED})
endif()
