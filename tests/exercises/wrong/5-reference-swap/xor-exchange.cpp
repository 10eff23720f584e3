// A wrong answer to exercise 5: it exchanges by xor, which makes an int
// exchanged with itself 0.

void refSwap(int &x, int &y)
{
    x ^= y;
    y ^= x;
    x ^= y;
}
