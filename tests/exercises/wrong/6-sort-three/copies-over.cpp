// A wrong answer to exercise 6: it copies the smaller int onto the larger
// rather than exchanging them.

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr)
{
    if (*firstPtr > *secondPtr) {
        *firstPtr = *secondPtr;
    }
    if (*secondPtr > *thirdPtr) {
        *secondPtr = *thirdPtr;
    }
    if (*firstPtr > *secondPtr) {
        *firstPtr = *secondPtr;
    }
}
