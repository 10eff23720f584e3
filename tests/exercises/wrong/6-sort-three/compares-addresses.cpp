// A wrong answer to exercise 6: it compares the pointers, which are
// addresses, instead of the ints that they point at.

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr)
{
    if (firstPtr < secondPtr) {
        mySwap(firstPtr, secondPtr);
    }
    if (secondPtr < thirdPtr) {
        mySwap(secondPtr, thirdPtr);
    }
    if (firstPtr < secondPtr) {
        mySwap(firstPtr, secondPtr);
    }
}
