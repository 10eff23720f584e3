// A wrong answer to exercise 7: it compares the ints by the sign of their
// difference, which overflows when they are far apart.

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (**firstPtr - **secondPtr > 0) {
        int *const tmp = *firstPtr;
        *firstPtr = *secondPtr;
        *secondPtr = tmp;
    }
}
