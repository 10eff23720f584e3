// Exercise 6: sort three ints with mySwap.
//
// sortThree(&a, &b, &c) must leave a <= b <= c, using mySwap to exchange
// two of them. This first try compares each neighbouring pair once, and that is
// not enough for every order.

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
}
