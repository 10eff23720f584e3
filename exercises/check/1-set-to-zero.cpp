// Checks exercise 1: setToZero(&n) sets n to 0, and setToZero(nullptr)
// changes nothing.
#include "check.h"

void setToZero(int *valuePtr);

int main()
{
    int n = 5;
    setToZero(&n);
    if (n == 5) {
        return notYet("after setToZero(&n), n is still 5. Assign 0 to the int "
                      "that valuePtr points at: *valuePtr.");
    }
    if (n != 0) {
        return notYet("after setToZero(&n), n is " + show(n) + ", not 0.");
    }
    // Said first, so that a crash shows which call it was.
    std::cout << "checking setToZero(nullptr), which must change nothing"
              << std::endl;
    setToZero(nullptr);
    return done();
}
