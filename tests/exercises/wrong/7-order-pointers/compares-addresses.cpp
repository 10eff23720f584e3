// A wrong answer to exercise 7: it compares the caller's pointers, which
// are addresses, instead of the ints that they point at.

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (*firstPtr > *secondPtr) {
        int *const tmp = *firstPtr;
        *firstPtr = *secondPtr;
        *secondPtr = tmp;
    }
}
