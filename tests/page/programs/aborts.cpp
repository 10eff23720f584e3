// A signal raised in a library's function, not on a line of this file:
// std::abort's SIGABRT stops the program while the line that calls it runs.
#include <cstdlib>

int main()
{
    const int n = 1;
    std::abort();
    return n;
}
