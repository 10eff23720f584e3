// A wrong answer to exercise 8: it copies a's int onto b's, then b's onto
// a's, with nothing to keep the 2 in between.

void mySwap(int *aPtr, int *bPtr)
{
    *bPtr = *aPtr;
    *aPtr = *bPtr;
}
