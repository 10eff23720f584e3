// A wrong answer to exercise 8: it exchanges the parameters, mySwap's own
// copies of the addresses, and the caller's ints not at all.

void mySwap(int *aPtr, int *bPtr)
{
    int *const tmp = aPtr;
    aPtr = bPtr;
    bPtr = tmp;
}
