"""```cpp undefined: a program whose run is undefined behaviour. It is built
without the sanitizers, and the blocks after it show its run."""
