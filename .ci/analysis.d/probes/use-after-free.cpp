// -fsanitize=address: a read of an int after it is deleted.
#include <cstdio>

int main()
{
    int *const number = new int(1);
    delete number;
    const int freed = *static_cast<volatile int *>(number);
    std::puts("ran to its end");
    return freed == 0 ? 0 : 0;
}
