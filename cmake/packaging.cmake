# The Debian package and the portable archive. Build them with the packages
# target, which builds the portable program and then runs CPack.

set(CPACK_DEBIAN_PACKAGE_NAME swap-demo)

# The same program linked fully statically, for the portable archive.
add_executable(swap_demo_portable EXCLUDE_FROM_ALL main.cpp)
target_compile_features(swap_demo_portable PRIVATE cxx_std_11)
target_link_options(swap_demo_portable PRIVATE ${SWAP_DEMO_PORTABLE_LINK_OPTIONS})
set_target_properties(swap_demo_portable PROPERTIES POSITION_INDEPENDENT_CODE ON
    OUTPUT_NAME swap_demo RUNTIME_OUTPUT_DIRECTORY portable)

# CPack compresses these before it installs them; see cpack_config.cmake.in.
set(compressed ${PROJECT_BINARY_DIR}/compressed)
install(FILES ${compressed}/swap_demo.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT packaged_manual EXCLUDE_FROM_ALL)
install(FILES doc/copyright ${compressed}/changelog.gz ${compressed}/lesson.md.gz
    DESTINATION ${SWAP_DEMO_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

# The portable program, with the licences of what is linked into it: the
# GNU C Library, and GCC's libstdc++ and libgcc. Their texts come from the
# build machine; the defaults are where Debian keeps them.
include(cmake/portable_notice.cmake)
set(SWAP_DEMO_LGPL_TEXT /usr/share/common-licenses/LGPL-2.1 CACHE FILEPATH
    "The GNU Lesser General Public License 2.1, for the portable archive")
set(SWAP_DEMO_GPL_TEXT /usr/share/common-licenses/GPL-3 CACHE FILEPATH
    "The GNU General Public License 3, for the portable archive")
set(SWAP_DEMO_GLIBC_COPYRIGHT /usr/share/doc/libc6-dev/copyright CACHE FILEPATH
    "The GNU C Library's copyright notices, for the portable archive")
set(SWAP_DEMO_GCC_COPYRIGHT
    /usr/share/doc/libstdc++-${gcc_major}-dev/copyright CACHE FILEPATH
    "GCC's copyright notices and GCC Runtime Library Exception, for the portable archive")
install(TARGETS swap_demo_portable COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES LICENSE ${PROJECT_BINARY_DIR}/NOTICE DESTINATION .
    COMPONENT portable EXCLUDE_FROM_ALL)
set(licence_texts "") # each checked by cpack_config.cmake.in
foreach(text LGPL-2.1:LGPL_TEXT GPL-3:GPL_TEXT
        glibc-copyright:GLIBC_COPYRIGHT gcc-copyright:GCC_COPYRIGHT)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 name)
    list(GET text 1 variable)
    install(FILES ${SWAP_DEMO_${variable}} DESTINATION licenses RENAME ${name}
        COMPONENT portable EXCLUDE_FROM_ALL)
    list(APPEND licence_texts "SWAP_DEMO_${variable}=${SWAP_DEMO_${variable}}")
endforeach()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_VENDOR "The swap_demo authors")
set(CPACK_PACKAGE_CONTACT "The swap_demo authors <swap-demo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION "\
A small console program for learners of C++: a function exchanges two
integers that belong to its caller, reached through their addresses.
It prints the two values, exchanges them, and prints them again.")
# GNU objcopy strips them (see cpack_pre_build.cmake.in): LLVM's, which
# CMake picks for Clang, refuses a program linked statically.
get_filename_component(objcopy_name "${CMAKE_OBJCOPY}" NAME)
if(objcopy_name MATCHES "^llvm-")
    find_program(SWAP_DEMO_OBJCOPY objcopy)
else()
    set(SWAP_DEMO_OBJCOPY "${CMAKE_OBJCOPY}")
endif()
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# One package per generator, made of the components that the project
# config file picks for it.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
configure_file(cmake/cpack_config.cmake.in cpack_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_config.cmake)
configure_file(cmake/cpack_pre_build.cmake.in cpack_pre_build.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack_pre_build.cmake)
configure_file(cmake/cpack_post_build.cmake.in cpack_post_build.cmake @ONLY)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack_post_build.cmake)

include(CPack)

# CPack under fakeroot and umask 022, whoever the builder is and whatever
# umask they use: the files in both packages belong to root, and folders
# and the parts of the .deb get the modes that umask 022 leaves.
find_program(FAKEROOT fakeroot)
if(NOT SWAP_DEMO_LINKS_LIBSTDCXX)
    add_custom_target(packages
        COMMAND ${CMAKE_COMMAND} -E echo
            "The portable archive's NOTICE names GCC's libstdc++, and this build uses another C++ library. Build the packages with libstdc++ (no -stdlib=libc++)."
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
add_dependencies(packages swap_demo swap_demo_portable)
