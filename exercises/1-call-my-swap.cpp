// Exercise 1: call mySwap.
//
// This is the lesson's program without its call of mySwap, so that a and b
// come out as they went in. Write the call, where the comment in main says,
// so that mySwap exchanges main's a and b and the program prints
//     Before swap ab ==  1, 2
//     After  swap ab ==  2, 1
// Leave the rest as it is: mySwap, and the lines that print, are right.
#include <iostream>

void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;
    std::cout << "Before swap ab ==  " << a << ", " << b << std::endl;
    // Your call of mySwap here.
    std::cout << "After  swap ab ==  " << a << ", " << b << std::endl;
    return 0;
}

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}
