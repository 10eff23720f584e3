// Exercise 6: sort three ints with mySwap.
//
// sortThree(&a, &b, &c) must leave a <= b <= c, exchanging them only with
// mySwap.

void mySwap(int *aPtr, int *bPtr)
{
    const int tmp = *aPtr;
    *aPtr = *bPtr;
    *bPtr = tmp;
}

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr)
{
    if (*firstPtr > *secondPtr) {
        mySwap(firstPtr, secondPtr);
    }
    if (*secondPtr > *thirdPtr) {
        mySwap(secondPtr, thirdPtr);
    }
    // The largest is now last; the first two may still be out of order.
    if (*firstPtr > *secondPtr) {
        mySwap(firstPtr, secondPtr);
    }
}
