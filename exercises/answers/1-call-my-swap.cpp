// Exercise 1: call mySwap.
//
// This is the lesson's program, its call of mySwap written where the
// starter left it out, so that mySwap exchanges main's a and b and the
// program prints
//     Before swap ab ==  1, 2
//     After  swap ab ==  2, 1
// The rest is as the starter had it.
#include <iostream>

void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;
    std::cout << "Before swap ab ==  " << a << ", " << b << std::endl;
    mySwap(&a, &b); // the addresses of main's own a and b
    std::cout << "After  swap ab ==  " << a << ", " << b << std::endl;
    return 0;
}

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}
