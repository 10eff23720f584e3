# The Debian package and the portable archive. Build them with the packages
# target, which builds the portable program and then runs CPack.

# Debian package names allow no underscore.
set(CPACK_DEBIAN_PACKAGE_NAME swap-demo)

# CPack gzips these two before it installs them; see the script below.
set(compressed ${PROJECT_BINARY_DIR}/compressed)
install(FILES ${compressed}/swap_demo.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT packaged_manual EXCLUDE_FROM_ALL)
install(FILES doc/copyright ${compressed}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_PACKAGE_NAME}
    COMPONENT debian EXCLUDE_FROM_ALL)
install(TARGETS swap_demo_portable COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES LICENSE DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_VENDOR "The swap_demo authors")
set(CPACK_PACKAGE_CONTACT "The swap_demo authors <swap-demo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION "\
A small console program for learners of C++: a function exchanges two
integers that belong to its caller, reached through their addresses.
It prints the two values, exchanges them, and prints them again.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# One package per generator, made of the components that the script below
# picks for it.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)

# CPack runs this once for each generator, before it installs anything.
file(CONFIGURE OUTPUT cpack_per_generator.cmake @ONLY CONTENT [[
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL program packaged_manual debian)
    # Without it, CPack would build a package with no Depends.
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT DPKG_SHLIBDEPS)
        message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (apt install dpkg-dev).")
    endif()
else()
    set(CPACK_COMPONENTS_ALL portable packaged_manual)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# The changelog's latest entry is for the version being packaged.
file(STRINGS "@PROJECT_SOURCE_DIR@/doc/changelog" latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^@CPACK_DEBIAN_PACKAGE_NAME@ \\(@PROJECT_VERSION@\\) ")
    message(FATAL_ERROR "doc/changelog begins with no entry for @PROJECT_VERSION@.")
endif()

# Compressed as Debian wants them: at the highest level, with no time stamp.
find_program(GZIP gzip)
if(NOT GZIP)
    message(FATAL_ERROR "The packages need gzip to compress the manual page and the changelog.")
endif()
file(MAKE_DIRECTORY "@compressed@")
foreach(doc "@PROJECT_BINARY_DIR@/swap_demo.1" "@PROJECT_SOURCE_DIR@/doc/changelog")
    get_filename_component(name "${doc}" NAME)
    execute_process(COMMAND "${GZIP}" -9n -c "${doc}"
        OUTPUT_FILE "@compressed@/${name}.gz" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]])
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_per_generator.cmake)

include(CPack)

add_custom_target(packages
    COMMAND ${CMAKE_CPACK_COMMAND} --config CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    VERBATIM)
add_dependencies(packages swap_demo swap_demo_portable)
