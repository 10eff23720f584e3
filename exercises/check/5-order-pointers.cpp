// Checks exercise 5: orderPointers(&p, &q) with the ints out of order and
// in order, and the ints left as they were. The two ints are the elements
// of one array, so that their addresses are in a known order, and in each
// case the opposite of their values': an answer that compares the pointers
// instead of the ints fails.
#include "check.h"

void orderPointers(int **firstPtr, int **secondPtr);

int main()
{
    int v[] = {2, 1};
    int *p = &v[0];
    int *q = &v[1];
    orderPointers(&p, &q);
    if (v[0] != 2 || v[1] != 1) {
        return notYet(
            "with p pointing at 2 and q at 1, orderPointers(&p, &q) changed "
            "the ints: they are now " +
            show(v[0]) + " and " + show(v[1]) +
            ". Leave them, and exchange *firstPtr and *secondPtr, the "
            "caller's pointers.");
    }
    if (p != &v[1] || q != &v[0]) {
        return notYet(
            "with p pointing at 2 and q at 1, orderPointers(&p, &q) must "
            "leave p pointing at the 1 and q at the 2. Compare the ints, "
            "**firstPtr and **secondPtr, not the pointers.");
    }
    p = &v[1];
    q = &v[0];
    orderPointers(&p, &q);
    if (p != &v[1] || q != &v[0]) {
        return notYet(
            "orderPointers(&p, &q) with p pointing at 1 and q at 2 changed "
            "the pointers: they were in order already. Compare the ints, "
            "**firstPtr and **secondPtr, not the pointers.");
    }
    return done();
}
