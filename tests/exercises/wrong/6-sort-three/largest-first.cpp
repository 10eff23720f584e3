// A wrong answer to exercise 6: it sorts the three ints, the largest
// first.

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr)
{
    if (*firstPtr < *secondPtr) {
        mySwap(firstPtr, secondPtr);
    }
    if (*secondPtr < *thirdPtr) {
        mySwap(secondPtr, thirdPtr);
    }
    if (*firstPtr < *secondPtr) {
        mySwap(firstPtr, secondPtr);
    }
}
