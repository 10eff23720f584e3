// Checks exercise 8: mySwap(&a, &b) exchanges a and b, for pairs of ints
// small and large, and mySwap(&a, &a) keeps a. What came back says where
// to look: both ints holding one value means that the other was lost,
// neither changed means that nothing was written through the pointers.
#include "check.h"

#include <climits>

void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;
    mySwap(&a, &b);
    if (a != 2 || b != 1) {
        const std::string left =
            "mySwap(&a, &b) with a = 1 and b = 2 left a = " + show(a) +
            " and b = " + show(b);
        if (a == 2 && b == 2) {
            return notYet(left + ". Where is the 1 kept while b's 2 "
                                 "overwrites a?");
        }
        if (a == 1 && b == 1) {
            return notYet(left + ". Where is the 2 kept while a's 1 "
                                 "overwrites b?");
        }
        if (a == 1 && b == 2) {
            return notYet(left + ": nothing was exchanged. What do aPtr and "
                                 "bPtr point at, and what does mySwap write "
                                 "there?");
        }
        return notYet(left + ": after an exchange, a holds 2 and b holds 1.");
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
        mySwap(&c, &d);
        if (c != pair.d || d != pair.c) {
            return notYet("mySwap(&c, &d) with c = " + show(pair.c) +
                          " and d = " + show(pair.d) + " left c = " + show(c) +
                          " and d = " + show(d) +
                          ": exchange whatever the two ints hold.");
        }
    }
    mySwap(&a, &a);
    if (a != 2) {
        return notYet("mySwap(&a, &a) with a = 2 made a " + show(a) +
                      ": an int exchanged with itself must keep its value.");
    }
    return done();
}
