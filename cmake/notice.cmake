# What a statically linked program holds besides its own code, read from
# this machine for its NOTICE: which libraries, which versions, and where
# their source is, as LGPL-2.1 section 6 and the GPL ask.

# The NOTICEs name libstdc++: built with another C++ library (libc++), the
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

# library_origin(<file> <prefix> [<source>]): where the compiler finds
# <file>, as <prefix>_path, and, when dpkg knows it, <prefix>_package (the
# package that holds it), <prefix>_package_version, <prefix>_source (the
# source package) and <prefix>_source_version. A cross compiler's packages
# are built from a source package that holds none of the library's source;
# their Built-Using names the one that does: the first there whose name
# matches the regular expression <source>, when the package's own does not.
function(library_origin file prefix)
    set(target "")
    if(CMAKE_CXX_COMPILER_TARGET AND CMAKE_CXX_COMPILE_OPTIONS_TARGET)
        set(target "${CMAKE_CXX_COMPILE_OPTIONS_TARGET}${CMAKE_CXX_COMPILER_TARGET}")
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${target} -print-file-name=${file}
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
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND ${DPKG_QUERY} -W
        "-f=\${Version}\t\${source:Package}\t\${source:Version}\t\${Built-Using}"
        ${package} OUTPUT_VARIABLE fields)
    string(REPLACE "\t" ";" fields "${fields}")
    list(GET fields 0 version)
    list(GET fields 1 source)
    list(GET fields 2 source_version)
    list(GET fields 3 built_using)
    if(ARGC GREATER 2 AND NOT source MATCHES "^(${ARGV2})$"
            AND built_using MATCHES "(^|, )(${ARGV2}) \\(= ([^)]+)\\)")
        set(source "${CMAKE_MATCH_2}")
        set(source_version "${CMAKE_MATCH_3}")
    endif()
    set(${prefix}_package "${package}" PARENT_SCOPE)
    set(${prefix}_package_version "${version}" PARENT_SCOPE)
    set(${prefix}_source "${source}" PARENT_SCOPE)
    set(${prefix}_source_version "${source_version}" PARENT_SCOPE)
endfunction()

# GCC's libstdc++ and libgcc: gcc_major names the folder they are in (gcc,
# or gcc-cross for a cross compiler's), and gcc_version is the release,
# Debian's without its revision, or else the compiler's own. On Linux, the
# source is Debian's gcc-NN.
if(WIN32)
    library_origin(libstdc++.a gcc)
else()
    library_origin(libstdc++.a gcc "gcc-[0-9]+")
endif()
string(REGEX MATCH "/gcc(-cross)?/[^/]+/([0-9]+)[^/]*/" gcc_major "${gcc_path}")
set(gcc_major "${CMAKE_MATCH_2}")
if(gcc_package_version)
    string(REGEX REPLACE "[-+].*$" "" gcc_version "${gcc_package_version}")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(gcc_version "${CMAKE_CXX_COMPILER_VERSION}")
else()
    set(gcc_version "${gcc_major}")
endif()

# source_paragraph(<name;prefix;upstream>...): source_paragraph, where the
# source of those libraries is: Debian's source packages when dpkg knew
# each of them, or else their upstream releases.
function(source_paragraph)
    set(debian ON)
    set(packages "")
    set(fetch "")
    set(releases "")
    foreach(library IN LISTS ARGN)
        string(REPLACE "," ";" library "${library}")
        list(GET library 0 name)
        list(GET library 1 prefix)
        list(GET library 2 upstream)
        if(NOT ${prefix}_source)
            set(debian OFF)
        endif()
        list(APPEND packages "${${prefix}_source} ${${prefix}_source_version}")
        string(APPEND fetch " ${${prefix}_source}=${${prefix}_source_version}")
        list(APPEND releases "${name} ${${prefix}_version}, from ${upstream}")
    endforeach()
    list(JOIN packages " and\n" packages)
    list(JOIN releases ",\nand of " releases)
    if(debian)
        set(paragraph "Their complete source, as built for the libraries linked here, is that of
Debian's source packages ${packages}.
On Debian, `apt-get source${fetch}`
fetches it; Debian keeps every version it has released at
https://snapshot.debian.org/.")
    else()
        set(paragraph "Their source is that of the ${releases},
with the changes that this system made to them.")
    endif()
    set(source_paragraph "${paragraph}" PARENT_SCOPE)
endfunction()

# install_licence_texts(<component> <folder> <name:VARIABLE>...): each text
# that SWAP_DEMO_<VARIABLE> names, installed as <folder>/<name>, and listed
# in licence_texts for cpack_config.cmake.in to check.
set(SWAP_DEMO_GPL_TEXT /usr/share/common-licenses/GPL-3 CACHE FILEPATH
    "The GNU General Public License 3, for the statically linked packages")
function(install_licence_texts component folder)
    set(texts "")
    foreach(text IN LISTS ARGN)
        string(REPLACE ":" ";" text ${text})
        list(GET text 0 name)
        list(GET text 1 variable)
        install(FILES ${SWAP_DEMO_${variable}} DESTINATION ${folder} RENAME ${name}
            COMPONENT ${component} EXCLUDE_FROM_ALL)
        list(APPEND texts "SWAP_DEMO_${variable}=${SWAP_DEMO_${variable}}")
    endforeach()
    set(licence_texts "${texts}" PARENT_SCOPE)
endfunction()
