# Cross-compiles for 64-bit ARM Linux (aarch64, Debian's arm64) with GCC's
# cross compiler (on Debian, g++-aarch64-linux-gnu), or with Clang when the
# build names it (-DCMAKE_CXX_COMPILER=clang++): Clang then compiles for
# the target below and links with that cross compiler's libraries. What it
# builds (the tests) runs through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triplet aarch64-linux-gnu)

if(NOT CMAKE_CXX_COMPILER)
    set(CMAKE_C_COMPILER ${triplet}-gcc)
    set(CMAKE_CXX_COMPILER ${triplet}-g++)
endif()
# Clang's --target=; GCC's cross compiler has its target built in.
set(CMAKE_C_COMPILER_TARGET ${triplet})
set(CMAKE_CXX_COMPILER_TARGET ${triplet})

# Libraries and headers from the cross compiler's tree only; programs from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator as a command with its options: -L names where the dynamic
# linker and the shared libraries of the target are, so that dynamically
# linked programs start without arm64 libraries installed on the host.
find_program(QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
    if(IS_DIRECTORY /usr/${triplet}/lib)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${triplet})
    endif()
endif()
