// Exercise 8: find the fault.
//
// This mySwap looks much like the lesson's, and it does not exchange a and
// b. Find out what goes wrong, and mend it. A debugger helps: after the
// lesson's check command, `gdb build/my-exercises/check-8-find-the-fault`,
// then `break mySwap`, `run`, and `print tmp` and `print *tmp` after each
// `next`.

void mySwap(int *aPtr, int *bPtr)
{
    int *tmp = aPtr;
    *aPtr = *bPtr;
    *bPtr = *tmp;
}
