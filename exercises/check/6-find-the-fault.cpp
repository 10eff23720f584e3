// Checks exercise 6: mySwap(&a, &b) exchanges a and b, and mySwap(&a, &a)
// keeps a.
#include "check.h"

void mySwap(int *aPtr, int *bPtr);

int main()
{
    int a = 1;
    int b = 2;
    mySwap(&a, &b);
    if (a != 2 || b != 1) {
        return notYet("mySwap(&a, &b) with a = 1 and b = 2 left a = " +
                      show(a) + " and b = " + show(b) +
                      ". Where is the 1 kept while b's 2 "
                      "overwrites a?");
    }
    mySwap(&a, &a);
    if (a != 2) {
        return notYet("mySwap(&a, &a) with a = 2 made a " + show(a) +
                      ": an int exchanged with itself must keep its value.");
    }
    return done();
}
