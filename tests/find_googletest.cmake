# Finds GoogleTest for the tests; included by tests/CMakeLists.txt.
# GoogleTest: one built here from the source folder that
# SWAP_DEMO_GOOGLETEST_SOURCE names, or else an installed one that links
# with this compiler and its standard library.
set(SWAP_DEMO_MINIMUM_GOOGLETEST 1.12)
set(SWAP_DEMO_GOOGLETEST_SOURCE "" CACHE PATH
    "GoogleTest's source folder, to build it with the tests (on Debian: /usr/src/googletest)")
set(getting_googletest
    "On Debian or Ubuntu: apt install libgtest-dev libgmock-dev. On macOS: "
    "brew install googletest. On Windows: vcpkg install gtest, or in MSYS2 "
    "pacman -S mingw-w64-x86_64-gtest. Or configure "
    "with -DSWAP_DEMO_GOOGLETEST_SOURCE=<folder> to build GoogleTest from "
    "its source there (on Debian: /usr/src/googletest). To build the "
    "program alone, configure with -DBUILD_TESTING=OFF.")
if(SWAP_DEMO_GOOGLETEST_SOURCE)
    # An older one would fail later, and unclearly, for want of GTest::gmock.
    file(STRINGS ${SWAP_DEMO_GOOGLETEST_SOURCE}/CMakeLists.txt version
        REGEX "^ *set\\(GOOGLETEST_VERSION [0-9.]+\\)")
    string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" version "${version}")
    if(NOT version OR version VERSION_LESS ${SWAP_DEMO_MINIMUM_GOOGLETEST})
        message(FATAL_ERROR "The tests need GoogleTest ${SWAP_DEMO_MINIMUM_GOOGLETEST} or newer, and "
            "${SWAP_DEMO_GOOGLETEST_SOURCE} holds version '${version}'. "
            ${getting_googletest})
    endif()
    set(CMAKE_POLICY_DEFAULT_CMP0077 NEW) # let these settings stand
    set(INSTALL_GTEST OFF)
    set(gtest_force_shared_crt ON)
    add_subdirectory(${SWAP_DEMO_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest ${SWAP_DEMO_MINIMUM_GOOGLETEST} CONFIG)
    if(NOT GTest_FOUND)
        message(FATAL_ERROR "The tests need GoogleTest ${SWAP_DEMO_MINIMUM_GOOGLETEST} or newer with "
            "GoogleMock. " ${getting_googletest})
    endif()
    # Built for another standard library (libstdc++ beside libc++, say),
    # it compiles and then fails to link.
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LIBRARIES GTest::gtest)
    check_cxx_source_compiles([[
        #include <gtest/gtest.h>
        int main() { return testing::UnitTest::GetInstance() == nullptr; }
    ]] SWAP_DEMO_GOOGLETEST_LINKS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    if(NOT SWAP_DEMO_GOOGLETEST_LINKS)
        message(FATAL_ERROR "The GoogleTest in ${GTest_DIR} does not link "
            "with ${CMAKE_CXX_COMPILER} and the standard library it uses. "
            "Get one that does. " ${getting_googletest})
    endif()
endif()
include(GoogleTest)
