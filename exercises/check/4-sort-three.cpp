// Checks exercise 4: sortThree in every order of three different ints, and
// with two of them equal.
#include "check.h"

#include <algorithm>
#include <iterator>

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr);

int main()
{
    struct Case {
        int a, b, c;
    };
    const Case cases[] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1},
                          {3, 1, 2}, {3, 2, 1}, {2, 1, 2}, {2, 2, 1}};
    for (const Case &given : cases) {
        int sorted[] = {given.a, given.b, given.c};
        std::sort(std::begin(sorted), std::end(sorted));
        int a = given.a;
        int b = given.b;
        int c = given.c;
        sortThree(&a, &b, &c);
        if (a != sorted[0] || b != sorted[1] || c != sorted[2]) {
            return notYet(
                "sortThree(&a, &b, &c) with a, b, c = " + show(given.a) + ", " +
                show(given.b) + ", " + show(given.c) + " left them " + show(a) +
                ", " + show(b) + ", " + show(c) + ", not " + show(sorted[0]) +
                ", " + show(sorted[1]) + ", " + show(sorted[2]) +
                ". Which pair can still be out of order after the last "
                "mySwap?");
        }
    }
    return done();
}
