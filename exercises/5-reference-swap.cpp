// Exercise 5: mySwap with references.
//
// refSwap(a, b) must exchange the caller's a and b, as mySwap(&a, &b) does,
// but through references: x is another name for a, and y for b. This first
// try exchanges copies of them.

void refSwap(int &x, int &y)
{
    int first = x;
    int second = y;
    const int tmp = first;
    first = second;
    second = tmp;
}
