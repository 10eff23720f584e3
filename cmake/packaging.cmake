# The packages: for Linux the Debian package and the portable archive, for
# Windows a zip. Build them with the packages target, which builds the
# programs they hold and then runs CPack.

include(cmake/notice.cmake)
if(WIN32)
    include(cmake/packaging_windows.cmake)
else()
    include(cmake/packaging_linux.cmake)
endif()

set(CPACK_PACKAGE_VENDOR "The swap_demo authors")
set(CPACK_PACKAGE_CONTACT "The swap_demo authors <swap-demo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION "\
A small console program for learners of C++: a function exchanges two
integers that belong to its caller, reached through their addresses.
It prints the two values, exchanges them, and prints them again.")
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
# GNU objcopy strips the programs (see cpack_pre_build.cmake.in): LLVM's,
# which CMake picks for Clang, refuses a program linked statically. It is
# the target's, by its triplet, when Clang cross-compiles; the host's
# objcopy does not know the target's programs.
get_filename_component(objcopy_name "${CMAKE_OBJCOPY}" NAME)
if(objcopy_name MATCHES "^llvm-")
    if(CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_TARGET)
        find_program(SWAP_DEMO_OBJCOPY ${CMAKE_CXX_COMPILER_TARGET}-objcopy)
    else()
        find_program(SWAP_DEMO_OBJCOPY objcopy)
    endif()
else()
    set(SWAP_DEMO_OBJCOPY "${CMAKE_OBJCOPY}")
endif()

# One package per generator, made of the components that the project
# config file picks for it.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
configure_file(cmake/cpack_config.cmake.in cpack_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_config.cmake)
configure_file(cmake/cpack_pre_build.cmake.in cpack_pre_build.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack_pre_build.cmake)
configure_file(cmake/cpack_post_build.cmake.in cpack_post_build.cmake @ONLY)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack_post_build.cmake)

include(CPack)

# CPack under fakeroot and umask 022, whoever the builder is and whatever
# umask they use: the files in the packages belong to root, and folders
# and the parts of the .deb get the modes that umask 022 leaves.
find_program(FAKEROOT fakeroot)
if(NOT SWAP_DEMO_LINKS_LIBSTDCXX)
    add_custom_target(packages
        COMMAND ${CMAKE_COMMAND} -E echo
            "The packages' NOTICE names GCC's libstdc++, and this build uses another C++ library. Build the packages with libstdc++ (no -stdlib=libc++)."
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
elseif(FAKEROOT)
    add_custom_target(packages
        COMMAND sh -c "umask 022 && exec \"$0\" \"$1\" --config CPackConfig.cmake"
            ${FAKEROOT} ${CMAKE_CPACK_COMMAND}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        VERBATIM)
else()
    add_custom_target(packages
        COMMAND ${CMAKE_COMMAND} -E echo
            "The packages need fakeroot, so that root owns their files (apt install fakeroot)."
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
endif()
add_dependencies(packages ${packaged_programs} steps_page)
