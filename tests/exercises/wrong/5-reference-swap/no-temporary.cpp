// A wrong answer to exercise 5: it copies y onto x, then x onto y, with
// nothing to keep x's value in between.

void refSwap(int &x, int &y)
{
    x = y;
    y = x;
}
