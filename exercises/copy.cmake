# Makes the learner's own copy of the exercises, my-exercises in the folder
# that it runs in, where the learner writes the answers, so that this
# folder stays as it ships: the project's tests check its starters, and an
# installed copy may not be the learner's to change. A file that the copy
# holds already is the learner's, and is kept: run again, this adds only
# what is missing, and a file that the learner deleted comes back as it
# ships.
#   cmake -P exercises/copy.cmake
set(copy my-exercises)
file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*)
set(added 0)
foreach(file IN LISTS files)
    if(NOT EXISTS ${copy}/${file})
        get_filename_component(folder ${copy}/${file} DIRECTORY)
        # Writable by the learner, whatever the modes of an installed copy.
        file(COPY ${CMAKE_CURRENT_LIST_DIR}/${file} DESTINATION ${folder} NO_SOURCE_PERMISSIONS)
        # Newer than anything built from a file that it replaces, a starter
        # copied back after the learner deleted their answer.
        file(TOUCH ${copy}/${file})
        math(EXPR added "${added} + 1")
    endif()
endforeach()
if(added GREATER 0)
    get_filename_component(where ${copy} ABSOLUTE)
    message("Copied ${added} files of the exercises into ${where}: write your answers there.")
endif()
