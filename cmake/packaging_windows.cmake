# The Windows zip: one folder with the program, linked statically, the
# lesson, its pages and its exercises beside it, and the notices of what is linked in.

set(CPACK_GENERATOR ZIP)
set(packaged_programs swap_demo)

install(TARGETS swap_demo DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/lesson.md ${PROJECT_BINARY_DIR}/appendix.md doc/mySwap.svg ${PROJECT_BINARY_DIR}/steps.html LICENSE
    ${PROJECT_BINARY_DIR}/NOTICE DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
install(FILES ${swap_demo_pages} DESTINATION steps COMPONENT zip EXCLUDE_FROM_ALL)
install(FILES main.cpp DESTINATION examples COMPONENT zip EXCLUDE_FROM_ALL)
install(DIRECTORY exercises DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL
    FILES_MATCHING PATTERN "*.cpp" PATTERN "*.h" PATTERN "*.cmake" PATTERN "CMakeLists.txt")

# GCC's runtime and the mingw-w64 runtime with winpthreads; their texts come
# from the build machine, the defaults from Debian's MinGW-w64 packages.
library_origin(libmingw32.a mingw)
set(SWAP_DEMO_GCC_COPYRIGHT
    /usr/share/doc/gcc-mingw-w64-base/copyright CACHE FILEPATH
    "GCC's copyright notices and GCC Runtime Library Exception, for the Windows zip")
string(REPLACE "_" "-" debian_processor ${CMAKE_SYSTEM_PROCESSOR})
set(SWAP_DEMO_MINGW_COPYRIGHT
    /usr/share/doc/mingw-w64-${debian_processor}-dev/copyright CACHE FILEPATH
    "The mingw-w64 runtime's and winpthreads' copyright notices, for the Windows zip")
string(REGEX REPLACE "-[^-]*$" "" mingw_version "${mingw_package_version}")
source_paragraph("GCC,gcc,https://gcc.gnu.org/"
    "mingw-w64,mingw,https://www.mingw-w64.org/")
configure_file(doc/NOTICE-windows.in NOTICE @ONLY)
install_licence_texts(zip licenses
    GPL-3:GPL_TEXT gcc-copyright:GCC_COPYRIGHT mingw-w64-copyright:MINGW_COPYRIGHT)
