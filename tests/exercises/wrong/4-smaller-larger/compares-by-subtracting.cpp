// A wrong answer to exercise 4: it compares x and y by the sign of x - y,
// which overflows when they are far apart.

void smallerAndLarger(int x, int y, int *smallerPtr, int *largerPtr)
{
    if (x - y <= 0) {
        *smallerPtr = x;
        *largerPtr = y;
    } else {
        *smallerPtr = y;
        *largerPtr = x;
    }
}
