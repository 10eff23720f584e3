// Exercise 7: change the caller's pointers, not its ints.
//
// The caller has two pointers, p and q, and calls orderPointers(&p, &q).
// Afterwards p must point at the smaller of the two ints and q at the
// larger, and the ints themselves must be as they were: only the pointers
// are exchanged, when they are out of order. This first try exchanges the
// ints instead.
//
// firstPtr holds the address of the caller's p: *firstPtr is p itself, and
// **firstPtr, "the int that the pointer at firstPtr points at", is the int
// that p points at (the lesson's "Can a function change the caller's
// pointer?").

void orderPointers(int **firstPtr, int **secondPtr)
{
    if (**firstPtr > **secondPtr) {
        const int tmp = **firstPtr;
        **firstPtr = **secondPtr;
        **secondPtr = tmp;
    }
}
