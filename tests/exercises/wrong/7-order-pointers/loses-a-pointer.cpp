// A wrong answer to exercise 7: it compares the ints, but exchanges the
// pointers without a temporary, so that the first is lost.

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (**firstPtr > **secondPtr) {
        *firstPtr = *secondPtr;
        *secondPtr = *firstPtr;
    }
}
