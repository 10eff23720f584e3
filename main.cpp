// swap_demo: a function exchanges two of its caller's integers through
// their addresses.
#include <cstdlib>
#include <iostream>

// Declared before main, which calls it; defined after it.
void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;

    // std::endl ends the line and flushes it, so each line shows at once.
    std::cout << "Before swap ab ==  " << a << ", " << b << std::endl;
    mySwap(&a, &b);
    std::cout << "After  swap ab ==  " << a << ", " << b << std::endl;

    // Lost output must not pass for success. A failed write shows here only
    // because std::endl flushed each line.
    if (!std::cout) {
        std::cerr << "swap_demo: cannot write standard output\n";
        return EXIT_FAILURE;
    }
    return 0;
}

// *aPtr is the int that aPtr points at. tmp keeps the first value while the
// second overwrites it: nothing can overflow, and an int exchanged with
// itself keeps its value.
void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}
