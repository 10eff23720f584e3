/*
 * Prints 1, 2 after valueSwap, which exchanges its own copies, then 2, 1 after mySwap, which
 * writes through addresses.
 */
#include <iostream>

void valueSwap(int a, int b)
{
    const int tmp = a;
    a = b;
    b = tmp;
}

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}

int main()
{
    int a = 1;
    int b = 2;
    valueSwap(a, b);
    std::cout << a << ", " << b << std::endl;
    mySwap(&a, &b);
    std::cout << a << ", " << b << std::endl;
    return 0;
}
