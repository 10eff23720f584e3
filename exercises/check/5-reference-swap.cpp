// Checks exercise 5: refSwap(a, b) exchanges a and b, for two pairs of
// ints, and refSwap(a, a) keeps a.
#include "check.h"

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
    // Another pair, a negative int among them: an answer that worked out
    // the values of the first pair rather than exchanging them fails here.
    int c = 5;
    int d = -9;
    refSwap(c, d);
    if (c != -9 || d != 5) {
        return notYet("after refSwap(c, d) with c = 5 and d = -9, c is " +
                      show(c) + " and d is " + show(d) +
                      ", not -9 and 5: exchange whatever x and y hold.");
    }
    refSwap(a, a);
    if (a != 2) {
        return notYet("refSwap(a, a) with a = 2 made a " + show(a) +
                      ": an int exchanged with itself must keep its value.");
    }
    return done();
}
