// A wrong answer to exercise 5: it exchanges without a temporary, by adding
// and subtracting, which overflows when the sum is beyond the ints.

void refSwap(int &x, int &y)
{
    if (&x == &y) {
        return; // an int exchanged with itself would be made 0
    }
    x = x + y;
    y = x - y;
    x = x - y;
}
