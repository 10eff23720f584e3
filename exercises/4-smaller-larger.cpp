// Exercise 4: hand back two results through two pointers.
//
// A function returns one value. smallerAndLarger gives its caller two: it
// stores the smaller of x and y in the int that smallerPtr points at, and
// the larger in the one that largerPtr points at. This first try does not
// yet compare them.

void smallerAndLarger(int x, int y, int *smallerPtr, int *largerPtr)
{
    *smallerPtr = x;
    *largerPtr = y;
}
