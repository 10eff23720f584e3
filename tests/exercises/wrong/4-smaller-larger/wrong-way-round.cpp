// A wrong answer to exercise 4: it compares x and y, and writes each to
// the other's place.

void smallerAndLarger(int x, int y, int *smallerPtr, int *largerPtr)
{
    if (x < y) {
        *smallerPtr = y;
        *largerPtr = x;
    } else {
        *smallerPtr = x;
        *largerPtr = y;
    }
}
