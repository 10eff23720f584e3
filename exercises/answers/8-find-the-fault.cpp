// Exercise 8: find the fault.
//
// This mySwap looked much like the lesson's, and did not exchange a and b:
// tmp kept the address of a, not its value, so after the second step *tmp
// was already b's value. tmp must be a copy of the int.

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}
