// Checks exercise 3: setToZero(&n) sets n to 0 whatever n held (positive,
// negative, the largest and smallest ints), and setToZero(nullptr) changes
// nothing.
#include "check.h"

#include <climits>

void setToZero(int *valuePtr);

int main()
{
    const int held[] = {5, -3, 7, INT_MAX, INT_MIN};
    bool zeroed = false; // whether an earlier value became 0
    for (const int before : held) {
        int n = before;
        setToZero(&n);
        if (n == 0) {
            zeroed = true;
            continue;
        }
        const std::string call =
            zeroed ? "after setToZero(&n) with n = " + show(before) + ", n is "
                   : "after setToZero(&n), n is ";
        if (n == before && !zeroed) {
            return notYet(call + "still " + show(n) +
                          ": setToZero wrote nothing to the int at the "
                          "address that valuePtr holds.");
        }
        if (n == before) {
            return notYet(call + "still " + show(n) +
                          ", though n = " + show(held[0]) +
                          " became 0: whatever n holds, setToZero must "
                          "leave it 0, without a condition on its value.");
        }
        return notYet(call + show(n) +
                      ", not 0: whatever n held, setToZero must leave it 0, "
                      "not change it by some amount.");
    }
    // Said first, so that a crash shows which call it was.
    std::cout << "checking setToZero(nullptr), which must change nothing"
              << std::endl;
    setToZero(nullptr);
    return done();
}
