// Exercise 6: find the fault.
//
// This mySwap looks much like the lesson's, and it does not exchange a and
// b. Find out what goes wrong (a debugger helps: print tmp and *tmp after
// each step), and mend it.

void mySwap(int *aPtr, int *bPtr)
{
    int *tmp = aPtr;
    *aPtr = *bPtr;
    *bPtr = *tmp;
}
