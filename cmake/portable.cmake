# The portable program: linked statically, so that it needs no library of
# the system it runs on, and as a position-independent program, so that the
# kernel still places it at a random address. What it does not use is left
# out (--gc-sections), so that it relocates less at start-up, and, where
# the linker can for this processor, its relocations are packed (RELR), so
# that it makes them in fewer steps (GNU ld 2.40 ignores that for aarch64,
# and says so). Every target that is built as the portable program gets its
# link options here, and only here.
set(SWAP_DEMO_PORTABLE_COMPILE_OPTIONS -fPIE)
set(SWAP_DEMO_PORTABLE_LINK_OPTIONS -static-pie -Wl,--gc-sections)
if(UNIX AND NOT APPLE)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
    check_cxx_source_compiles("int main() {}" SWAP_DEMO_LINKER_PACKS_RELOCATIONS
        FAIL_REGEX "pack-relative-relocs ignored")
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(SWAP_DEMO_LINKER_PACKS_RELOCATIONS)
        list(APPEND SWAP_DEMO_PORTABLE_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
    endif()
endif()

# swap_demo_make_portable(<target>): links the target as the portable program.
function(swap_demo_make_portable target)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(${target} PRIVATE ${SWAP_DEMO_PORTABLE_LINK_OPTIONS})
endfunction()
