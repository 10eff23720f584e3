"""The checks of swap_demo's documents: each fenced block, picture, link and
figure compared with what the program, the compiler and the debuggers do."""
