// A wrong answer to exercise 6: it moves the smallest int first, found
// with a strict <, then orders the last two; two equal smallest ints
// defeat it.

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr)
{
    if (*secondPtr < *firstPtr && *secondPtr < *thirdPtr) {
        mySwap(firstPtr, secondPtr);
    } else if (*thirdPtr < *firstPtr && *thirdPtr < *secondPtr) {
        mySwap(firstPtr, thirdPtr);
    }
    if (*secondPtr > *thirdPtr) {
        mySwap(secondPtr, thirdPtr);
    }
}
