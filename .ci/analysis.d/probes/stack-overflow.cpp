// -fsanitize=address: a read one past the end of an array on the stack,
// through a pointer, so that no bounds check of UBSan's sees it.
#include <cstdio>

int main()
{
    const int numbers[4] = {1, 2, 3, 4};
    const int *const first = numbers;
    volatile int past = 4;
    const int beyond = first[past];
    std::puts("ran to its end");
    return beyond == 0 ? 0 : 0;
}
