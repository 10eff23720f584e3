// A wrong answer to exercise 1: it calls mySwap before the first line, so
// that both lines show a and b exchanged.
#include <iostream>

void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;
    mySwap(&a, &b);
    std::cout << "Before swap ab ==  " << a << ", " << b << std::endl;
    std::cout << "After  swap ab ==  " << a << ", " << b << std::endl;
    return 0;
}

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}
