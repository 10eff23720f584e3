// -fsanitize=undefined: the largest int plus one. With
// -fno-sanitize-recover=all the report stops the program; without, it goes
// on to its end.
#include <climits>
#include <cstdio>

int main()
{
    volatile int largest = INT_MAX;
    const int over = largest + 1;
    std::puts("ran to its end");
    return over == 0 ? 0 : 0;
}
