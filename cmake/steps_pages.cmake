# The pages that step through the lesson's programs and the model answers,
# built as steps/<name>.html, each made by swap_demo_steps from the source
# tree out of its program (written by cmake/steps_pages.py as
# steps/sources/<name>.cpp, from the document checker's index of the
# documents, and from exercises/answers/) and its trace kept in
# doc/steps/<name>.json: no compiler and no gdb run, so a cross build makes
# the pages that a native build does. Their list, SWAP_DEMO_PAGES, is made
# again when a document or an answer changes. Without Python, the pages
# are those committed in doc/steps/, which a build with Python holds to
# its own (Page.CommittedCopyIsCurrent).
set(SWAP_DEMO_PAGES_DIR ${PROJECT_BINARY_DIR}/steps)
set(swap_demo_pages "")
if(Python3_Interpreter_FOUND)
    set(sources ${SWAP_DEMO_PAGES_DIR}/sources)
    execute_process(COMMAND ${Python3_EXECUTABLE} -S ${PROJECT_SOURCE_DIR}/cmake/steps_pages.py
            sources --root ${PROJECT_SOURCE_DIR} --into ${sources}
        RESULT_VARIABLE failed ERROR_VARIABLE why)
    if(failed)
        message(FATAL_ERROR "The programs of the pages that step through the lesson could "
            "not be listed: ${why}")
    endif()
    include(${sources}/pages.cmake)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${SWAP_DEMO_PAGES_READ} ${PROJECT_SOURCE_DIR}/cmake/steps_pages.py)
    foreach(name IN LISTS SWAP_DEMO_PAGES)
        set(page ${SWAP_DEMO_PAGES_DIR}/${name}.html)
        set(kept ${PROJECT_SOURCE_DIR}/doc/steps/${name}.json)
        # A trace not yet kept: the command says how to keep it.
        if(NOT EXISTS ${kept})
            set(kept_dependency "")
        else()
            set(kept_dependency ${kept})
        endif()
        add_custom_command(OUTPUT ${page}
            COMMAND ${Python3_EXECUTABLE} -S ${PROJECT_SOURCE_DIR}/steps/swap_demo_steps
                ${sources}/${name}.cpp --trace ${kept} -o ${page}
            DEPENDS ${sources}/${name}.cpp ${kept_dependency} steps/swap_demo_steps steps/says.py
                doc/steps.html.in
            VERBATIM)
        list(APPEND swap_demo_pages ${page})
    endforeach()
else()
    file(GLOB committed ${PROJECT_SOURCE_DIR}/doc/steps/*.html)
    foreach(page IN LISTS committed)
        get_filename_component(file ${page} NAME)
        configure_file(${page} ${SWAP_DEMO_PAGES_DIR}/${file} COPYONLY)
        list(APPEND swap_demo_pages ${SWAP_DEMO_PAGES_DIR}/${file})
    endforeach()
endif()
add_custom_target(steps_pages ALL DEPENDS ${swap_demo_pages})
