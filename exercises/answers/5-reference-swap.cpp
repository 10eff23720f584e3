// Exercise 5: mySwap with references.
//
// refSwap(a, b) must exchange the caller's a and b, as mySwap(&a, &b) does,
// but through references: x is another name for a, and y for b.

void refSwap(int &x, int &y)
{
    const int tmp = x;
    x = y;
    y = tmp;
}
