// Checks exercise 6: sortThree in every order of three different ints,
// with two of them equal, and with the largest and smallest ints, where an
// answer that compares by subtracting overflows.
#include "check.h"

#include <algorithm>
#include <climits>
#include <iterator>

void sortThree(int *firstPtr, int *secondPtr, int *thirdPtr);

// Where each of a, b and c came from: for three different ints, the place
// (0, 1 or 2) in which the one that it now holds was given.
struct Moves {
    int from[3];
};

bool operator==(const Moves &x, const Moves &y)
{
    return std::equal(std::begin(x.from), std::end(x.from), std::begin(y.from));
}

int main()
{
    struct Case {
        int a, b, c;
    };
    // The six orders of three different ints first: an answer that moves
    // them the same way in each compares something other than their values.
    const Case cases[] = {{1, 2, 3},
                          {1, 3, 2},
                          {2, 1, 3},
                          {2, 3, 1},
                          {3, 1, 2},
                          {3, 2, 1},
                          {2, 1, 2},
                          {2, 2, 1},
                          {2, 1, 1},
                          {1, 2, 1},
                          {1, 1, 2},
                          {INT_MAX, INT_MIN, 0},
                          {0, INT_MAX, INT_MIN}};
    const int orders = 6;
    Moves first{};
    bool sameMoves = true;
    std::string wrong;
    const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
    for (int i = 0; i < count; ++i) {
        const Case &given = cases[i];
        const int before[] = {given.a, given.b, given.c};
        int sorted[] = {given.a, given.b, given.c};
        std::sort(std::begin(sorted), std::end(sorted));
        // One array's elements, so that their addresses are in order: an
        // answer that compares the pointers moves them the same way each time.
        int held[] = {given.a, given.b, given.c};
        sortThree(&held[0], &held[1], &held[2]);
        const int a = held[0];
        const int b = held[1];
        const int c = held[2];
        const int after[] = {a, b, c};
        if (i < orders) {
            Moves moves{};
            for (int to = 0; to < 3; ++to) {
                moves.from[to] = static_cast<int>(
                    std::find(std::begin(before), std::end(before), after[to]) -
                    std::begin(before));
            }
            if (i == 0) {
                first = moves;
            }
            sameMoves = sameMoves && moves == first;
        }
        if (!wrong.empty() ||
            (a == sorted[0] && b == sorted[1] && c == sorted[2])) {
            continue;
        }
        const std::string left =
            "sortThree(&a, &b, &c) with a, b, c = " + show(given.a) + ", " +
            show(given.b) + ", " + show(given.c) + " left them " + show(a) +
            ", " + show(b) + ", " + show(c);
        int kept[] = {a, b, c};
        std::sort(std::begin(kept), std::end(kept));
        if (!std::equal(std::begin(kept), std::end(kept), std::begin(sorted))) {
            wrong = left + ": a value was lost or copied over another. "
                           "Exchange two ints, as mySwap does, rather than "
                           "copy one onto another.";
        } else if (a == sorted[2] && b == sorted[1] && c == sorted[0] &&
                   (a != given.a || b != given.b || c != given.c)) {
            wrong = left + ": the largest first. sortThree must leave the "
                           "smallest in a and the largest in c.";
        } else {
            wrong = left + ", not " + show(sorted[0]) + ", " + show(sorted[1]) +
                    ", " + show(sorted[2]) +
                    ". Which pair can still be out of order after the last "
                    "exchange?";
        }
    }
    if (wrong.empty()) {
        return done();
    }
    const Moves none{{0, 1, 2}};
    if (sameMoves && first == none) {
        return notYet("sortThree(&a, &b, &c) left a, b and c as they were, "
                      "in every order: it must exchange the ints that are out "
                      "of order, through the pointers.");
    }
    if (sameMoves) {
        return notYet("sortThree(&a, &b, &c) moved a, b and c the same way "
                      "whatever their values, so it compared something "
                      "else: compare the ints, *firstPtr and the others, "
                      "not the pointers.");
    }
    return notYet(wrong);
}
