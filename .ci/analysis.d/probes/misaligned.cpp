// -fsanitize=undefined: an int read at an address one byte past an int's
// alignment, which x86-64 reads without complaint.
#include <cstdio>

int main()
{
    alignas(int) unsigned char bytes[2 * sizeof(int)] = {};
    volatile int offset = 1;
    const int *const number = reinterpret_cast<const int *>(bytes + offset);
    const int read = *number;
    std::puts("ran to its end");
    return read;
}
