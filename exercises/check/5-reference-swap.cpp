// Checks exercise 5: refSwap(a, b) exchanges a and b, for pairs of ints
// small and large, and refSwap(a, a) keeps a.
#include "check.h"

#include <climits>

void refSwap(int &x, int &y);

int main()
{
    int a = 1;
    int b = 2;
    refSwap(a, b);
    if (a == 1 && b == 2) {
        return notYet(
            "after refSwap(a, b), a is still 1 and b still 2. x and y "
            "are a and b themselves: exchange x and y, not copies of them.");
    }
    if (a == 2 && b == 2) {
        return notYet("after refSwap(a, b) with a = 1 and b = 2, a and b are "
                      "both 2. Where is the 1 kept while y's 2 overwrites x?");
    }
    if (a != 2 || b != 1) {
        return notYet("after refSwap(a, b) with a = 1 and b = 2, a is " +
                      show(a) + " and b is " + show(b) + ", not 2 and 1.");
    }
    // More pairs, each exchanged whatever it holds: a negative int, where
    // an answer that worked out the values of the first pair rather than
    // exchanging them fails, and the largest and smallest ints, where an
    // answer that adds and subtracts overflows.
    struct Pair {
        int c, d;
    };
    const Pair pairs[] = {
        {5, -9}, {INT_MAX, INT_MIN}, {INT_MAX, 1}, {INT_MIN, 1}};
    for (const Pair &pair : pairs) {
        int c = pair.c;
        int d = pair.d;
        refSwap(c, d);
        if (c != pair.d || d != pair.c) {
            return notYet("after refSwap(c, d) with c = " + show(pair.c) +
                          " and d = " + show(pair.d) + ", c is " + show(c) +
                          " and d is " + show(d) + ", not " + show(pair.d) +
                          " and " + show(pair.c) +
                          ": exchange whatever x and y hold.");
        }
    }
    refSwap(a, a);
    if (a != 2) {
        return notYet("refSwap(a, a) with a = 2 made a " + show(a) +
                      ": an int exchanged with itself must keep its value.");
    }
    return done();
}
