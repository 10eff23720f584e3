// Checks exercise 2: smallerAndLarger(x, y, &smaller, &larger) for x below,
// equal to and above y.
#include "check.h"

void smallerAndLarger(int x, int y, int *smallerPtr, int *largerPtr);

int main()
{
    struct Case {
        int x, y, smaller, larger;
    };
    const Case cases[] = {
        {3, 7, 3, 7}, {4, 4, 4, 4}, {7, 3, 3, 7}, {-2, -9, -9, -2}};
    for (const Case &c : cases) {
        int smaller = 0;
        int larger = 0;
        smallerAndLarger(c.x, c.y, &smaller, &larger);
        if (smaller != c.smaller || larger != c.larger) {
            return notYet("smallerAndLarger(" + show(c.x) + ", " + show(c.y) +
                          ", &smaller, &larger) gave smaller " + show(smaller) +
                          " and larger " + show(larger) + ", not " +
                          show(c.smaller) + " and " + show(c.larger) +
                          ". Compare x and y first.");
        }
    }
    return done();
}
