// A wrong answer to exercise 7: it exchanges the pointers when the ints are
// equal too.

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (**firstPtr >= **secondPtr) {
        int *const tmp = *firstPtr;
        *firstPtr = *secondPtr;
        *secondPtr = tmp;
    }
}
