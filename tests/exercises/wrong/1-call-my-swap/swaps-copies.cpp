// A wrong answer to exercise 1: it hands mySwap the addresses of copies of
// a and b, which are exchanged while main's a and b are not.
#include <iostream>

void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;
    std::cout << "Before swap ab ==  " << a << ", " << b << std::endl;
    int x = a;
    int y = b;
    mySwap(&x, &y);
    std::cout << "After  swap ab ==  " << a << ", " << b << std::endl;
    return 0;
}

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}
