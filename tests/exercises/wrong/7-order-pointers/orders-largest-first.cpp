// A wrong answer to exercise 7: it puts the larger int first.

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (**firstPtr < **secondPtr) {
        int *const tmp = *firstPtr;
        *firstPtr = *secondPtr;
        *secondPtr = tmp;
    }
}
