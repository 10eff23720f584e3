// Checks exercise 5: orderPointers(&p, &q) with the ints out of order and
// in order, and the ints left as they were.
#include "check.h"

void orderPointers(int **firstPtr, int **secondPtr);

int main()
{
    int a = 2;
    int b = 1;
    int *p = &a;
    int *q = &b;
    orderPointers(&p, &q);
    if (a != 2 || b != 1) {
        return notYet(
            "with a = 2, b = 1, p = &a and q = &b, orderPointers(&p, &q) "
            "changed the ints: a is now " +
            show(a) + " and b " + show(b) +
            ". Leave them, and exchange *firstPtr and *secondPtr, the "
            "caller's pointers.");
    }
    if (p != &b || q != &a) {
        return notYet(
            "with a = 2, b = 1, p = &a and q = &b, orderPointers(&p, &q) "
            "must leave p pointing at b and q at a.");
    }
    orderPointers(&p, &q);
    if (p != &b || q != &a) {
        return notYet(
            "orderPointers(&p, &q) with *p = 1 and *q = 2 changed the "
            "pointers: they were in order already.");
    }
    return done();
}
