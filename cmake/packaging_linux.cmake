# The Debian package and the portable archive, for Linux.

set(CPACK_GENERATOR DEB TGZ)
# swap_demo needs only the libraries that dpkg-shlibdeps finds (SHLIBDEPS
# below). swap_demo_steps is a Python 3 script, which cannot start without
# python3; it needs gdb and a C++ compiler only to make a page, and says so
# in one line when one is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS python3)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gdb, g++ | c++-compiler")
set(CPACK_DEBIAN_PACKAGE_NAME swap-demo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Debian's name for the architecture built for (CPack would ask dpkg for
# the build machine's): arm64 for aarch64-linux-gnu, say.
find_program(DPKG_ARCHITECTURE dpkg-architecture)
if(DPKG_ARCHITECTURE AND CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE}
            -q DEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()

# The same program linked fully statically, for the portable archive.
add_executable(swap_demo_portable EXCLUDE_FROM_ALL main.cpp)
target_compile_features(swap_demo_portable PRIVATE cxx_std_11)
swap_demo_make_portable(swap_demo_portable)
set_target_properties(swap_demo_portable PROPERTIES
    OUTPUT_NAME swap_demo RUNTIME_OUTPUT_DIRECTORY portable)
set(packaged_programs swap_demo swap_demo_portable)

# CPack compresses these before it installs them; see cpack_config.cmake.in.
set(compressed ${PROJECT_BINARY_DIR}/compressed)
install(FILES ${compressed}/swap_demo.1.gz ${compressed}/swap_demo_steps.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT packaged_manual EXCLUDE_FROM_ALL)
install(FILES doc/copyright ${compressed}/changelog.gz ${compressed}/lesson.md.gz
    ${compressed}/appendix.md.gz
    DESTINATION ${SWAP_DEMO_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
# The page that steps through the program is HTML, which Debian leaves
# uncompressed and lists in doc-base, for the readers that browse the
# system's documentation.
install(FILES doc/steps.doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
    RENAME swap-demo-steps COMPONENT debian EXCLUDE_FROM_ALL)

# The portable program, with the licences of what is linked into it: the
# GNU C Library, and GCC's libstdc++ and libgcc. Their texts come from the
# build machine: the defaults are where Debian keeps them for the packages
# that hold the libraries (a cross compiler's too).
library_origin(libc.a glibc glibc)
if(NOT glibc_package)
    set(glibc_package libc6-dev)
endif()
if(NOT gcc_package)
    set(gcc_package libstdc++-${gcc_major}-dev)
endif()
set(SWAP_DEMO_LGPL_TEXT /usr/share/common-licenses/LGPL-2.1 CACHE FILEPATH
    "The GNU Lesser General Public License 2.1, for the portable archive")
set(SWAP_DEMO_GLIBC_COPYRIGHT /usr/share/doc/${glibc_package}/copyright CACHE FILEPATH
    "The GNU C Library's copyright notices, for the portable archive")
set(SWAP_DEMO_GCC_COPYRIGHT /usr/share/doc/${gcc_package}/copyright CACHE FILEPATH
    "GCC's copyright notices and GCC Runtime Library Exception, for the portable archive")
# The released version: Debian's without its revision, or else what the
# system says.
if(glibc_package_version)
    string(REGEX REPLACE "-[^-]*$" "" glibc_version "${glibc_package_version}")
else()
    execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE glibc_version
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE "^glibc " "" glibc_version "${glibc_version}")
endif()
source_paragraph("GNU C Library,glibc,https://ftp.gnu.org/gnu/glibc/"
    "GCC,gcc,https://gcc.gnu.org/")
# The command that NOTICE gives links the program again as the archive's is
# linked: with every link option of this build, as the compiler driver
# takes them.
get_directory_property(link_options LINK_OPTIONS)
string(REPLACE "LINKER:" "-Wl," link_options
    "${SWAP_DEMO_PORTABLE_COMPILE_OPTIONS};${link_options};${SWAP_DEMO_PORTABLE_LINK_OPTIONS}")
list(JOIN link_options " " portable_link_flags)
configure_file(doc/NOTICE.in NOTICE @ONLY)
install(TARGETS swap_demo_portable COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES LICENSE ${PROJECT_BINARY_DIR}/NOTICE DESTINATION .
    COMPONENT portable EXCLUDE_FROM_ALL)
install_licence_texts(portable licenses
    LGPL-2.1:LGPL_TEXT GPL-3:GPL_TEXT glibc-copyright:GLIBC_COPYRIGHT
    gcc-copyright:GCC_COPYRIGHT)
