# The lesson's rewrite, as it ships (cmake/lesson.cmake), of a lesson that
# links to the source and the exercises in every form: beside
# examples/main.cpp and exercises/, each link must lead there.
#   cmake -DFORMS=link-forms.md -DFOLDER=dir -DSOURCE=main.cpp
#         -DEXERCISES=exercises -DCHECKER=<the document checker's command> -P link_forms.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/lesson.cmake)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/examples)
file(COPY_FILE ${SOURCE} ${FOLDER}/examples/main.cpp)
file(COPY ${EXERCISES} DESTINATION ${FOLDER})
swap_demo_ship_lesson(${FORMS} ${FOLDER}/lesson.md)
execute_process(COMMAND ${CHECKER} links --document ${FOLDER}/lesson.md --root ${FOLDER}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The lesson as shipped has a link that leads nowhere; see above.")
endif()
