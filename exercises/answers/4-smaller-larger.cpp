// Exercise 4: hand back two results through two pointers.
//
// A function returns one value. smallerAndLarger gives its caller two: it
// stores the smaller of x and y in the int that smallerPtr points at, and
// the larger in the one that largerPtr points at.

void smallerAndLarger(int x, int y, int *smallerPtr, int *largerPtr)
{
    if (x <= y) {
        *smallerPtr = x;
        *largerPtr = y;
    } else {
        *smallerPtr = y;
        *largerPtr = x;
    }
}
