// Checks exercise 4: smallerAndLarger(x, y, &smaller, &larger) for x below,
// equal to and above y, with negative ints, and with the largest and
// smallest ints, where an answer that compares by subtracting overflows.
// smaller and larger start at a value that no case gives, so that one left
// unwritten shows.
#include "check.h"

#include <climits>

void smallerAndLarger(int x, int y, int *smallerPtr, int *largerPtr);

int main()
{
    struct Case {
        int x, y, smaller, larger;
    };
    const Case cases[] = {{3, 7, 3, 7},
                          {4, 4, 4, 4},
                          {7, 3, 3, 7},
                          {-2, -9, -9, -2},
                          {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
                          {INT_MIN, INT_MAX, INT_MIN, INT_MAX}};
    const int unwritten = 12345;
    for (const Case &c : cases) {
        int smaller = unwritten;
        int larger = unwritten;
        smallerAndLarger(c.x, c.y, &smaller, &larger);
        if (smaller == c.smaller && larger == c.larger) {
            continue;
        }
        const std::string call = "smallerAndLarger(" + show(c.x) + ", " +
                                 show(c.y) + ", &smaller, &larger) ";
        if (smaller == unwritten || larger == unwritten) {
            return notYet(
                call + "wrote nothing to " +
                (smaller == unwritten ? "smaller" : "larger") +
                ": smallerPtr and largerPtr hold their addresses, and each "
                "needs a value written there.");
        }
        const std::string gave = call + "gave smaller " + show(smaller) +
                                 " and larger " + show(larger);
        if (smaller == c.larger && larger == c.smaller) {
            return notYet(gave + ", the wrong way round: compare x and y "
                                 "first, and write the smaller to smaller.");
        }
        return notYet(gave + ", not " + show(c.smaller) + " and " +
                      show(c.larger) +
                      ": each must be one of x and y, the smaller and the "
                      "larger.");
    }
    return done();
}
