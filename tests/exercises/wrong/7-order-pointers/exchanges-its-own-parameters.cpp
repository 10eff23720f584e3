// A wrong answer to exercise 7: it compares the ints, then exchanges its
// own parameters, the copies of &p and &q, and the caller's pointers not
// at all.

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (**firstPtr > **secondPtr) {
        int **const tmp = firstPtr;
        firstPtr = secondPtr;
        secondPtr = tmp;
    }
}
