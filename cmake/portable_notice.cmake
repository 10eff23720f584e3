# The portable program's NOTICE, written from this machine: which versions
# of the GNU C Library and of GCC's libstdc++ and libgcc are linked in, and
# where their source is, as LGPL-2.1 section 6 asks of a program linked
# statically with the C library.

# The NOTICE names libstdc++: built with another C++ library (libc++), the
# packages target stops rather than ship an untrue one.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
    #include <cstddef>
    #ifndef __GLIBCXX__
    #error not libstdc++
    #endif
    int main() {}
]] SWAP_DEMO_LINKS_LIBSTDCXX)

find_program(DPKG_QUERY dpkg-query)

# library_origin(<file> <prefix>): where the compiler finds <file>, and,
# when dpkg knows it, <prefix>_package_version, <prefix>_source (the
# source package) and <prefix>_source_version.
function(library_origin file prefix)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${path}" path)
    set(${prefix}_path "${path}" PARENT_SCOPE)
    if(NOT DPKG_QUERY)
        return()
    endif()
    execute_process(COMMAND ${DPKG_QUERY} -S "${path}"
        OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:,]+)")
        return()
    endif()
    execute_process(COMMAND ${DPKG_QUERY} -W
        "-f=\${Version}\t\${source:Package}\t\${source:Version}" ${CMAKE_MATCH_1}
        OUTPUT_VARIABLE fields)
    string(REPLACE "\t" ";" fields "${fields}")
    list(GET fields 0 version)
    list(GET fields 1 source)
    list(GET fields 2 source_version)
    set(${prefix}_package_version "${version}" PARENT_SCOPE)
    set(${prefix}_source "${source}" PARENT_SCOPE)
    set(${prefix}_source_version "${source_version}" PARENT_SCOPE)
endfunction()

library_origin(libc.a glibc)
library_origin(libstdc++.a gcc)
# The released versions: Debian's without its revision, or else what the
# system and the compiler say.
if(glibc_package_version)
    string(REGEX REPLACE "-[^-]*$" "" glibc_version "${glibc_package_version}")
else()
    execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE glibc_version
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE "^glibc " "" glibc_version "${glibc_version}")
endif()
string(REGEX MATCH "/gcc/[^/]+/([0-9]+)/" gcc_major "${gcc_path}")
set(gcc_major "${CMAKE_MATCH_1}")
if(gcc_package_version)
    string(REGEX REPLACE "-[^-]*$" "" gcc_version "${gcc_package_version}")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(gcc_version "${CMAKE_CXX_COMPILER_VERSION}")
else()
    set(gcc_version "${gcc_major}")
endif()

if(glibc_source AND gcc_source)
    set(source_paragraph "\
Their complete source, as built for the libraries linked here, is that of
Debian's source packages ${glibc_source} ${glibc_source_version} and
${gcc_source} ${gcc_source_version}. On Debian,
`apt-get source ${glibc_source}=${glibc_source_version} \
${gcc_source}=${gcc_source_version}`
fetches it; Debian keeps every version it has released at
https://snapshot.debian.org/.")
else()
    set(source_paragraph "\
Their source is that of the GNU C Library ${glibc_version}, from
https://ftp.gnu.org/gnu/glibc/, and of GCC ${gcc_version}, from
https://gcc.gnu.org/, with the changes that this system made to them.")
endif()
configure_file(${PROJECT_SOURCE_DIR}/doc/NOTICE.in NOTICE @ONLY)
