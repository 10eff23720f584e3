// A wrong answer to exercise 6: it compares two ints by the sign of their
// difference, which overflows when they are far apart.

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr)
{
    if (*firstPtr - *secondPtr > 0) {
        mySwap(firstPtr, secondPtr);
    }
    if (*secondPtr - *thirdPtr > 0) {
        mySwap(secondPtr, thirdPtr);
    }
    if (*firstPtr - *secondPtr > 0) {
        mySwap(firstPtr, secondPtr);
    }
}
