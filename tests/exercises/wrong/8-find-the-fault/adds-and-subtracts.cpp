// A wrong answer to exercise 8: it mends mySwap by adding and subtracting
// instead of keeping a copy, which overflows when the sum is beyond the
// ints.

void mySwap(int *aPtr, int *bPtr)
{
    if (aPtr == bPtr) {
        return; // an int exchanged with itself would be made 0
    }
    *aPtr = *aPtr + *bPtr;
    *bPtr = *aPtr - *bPtr;
    *aPtr = *aPtr - *bPtr;
}
