# The portable program: linked statically, so that it needs no library of
# the system it runs on, and as a position-independent program, so that the
# kernel still places it at a random address. Every target that is built as
# the portable program gets its link options here, and only here.
set(SWAP_DEMO_PORTABLE_COMPILE_OPTIONS -fPIE)
set(SWAP_DEMO_PORTABLE_LINK_OPTIONS -static-pie)

# swap_demo_make_portable(<target>): links the target as the portable program.
function(swap_demo_make_portable target)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(${target} PRIVATE ${SWAP_DEMO_PORTABLE_LINK_OPTIONS})
endfunction()
