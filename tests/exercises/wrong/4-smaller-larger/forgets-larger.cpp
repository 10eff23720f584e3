// A wrong answer to exercise 4: it writes the smaller value and forgets
// the larger.

void smallerAndLarger(int x, int y, int *smallerPtr, int * /*largerPtr*/)
{
    *smallerPtr = x < y ? x : y;
}
