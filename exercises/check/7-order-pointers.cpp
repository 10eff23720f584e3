// Checks exercise 7: orderPointers(&p, &q) with the ints in order and out
// of it, each with p's address below q's and above it, with two equal ints,
// and with the largest and smallest, where an answer that compares by
// subtracting overflows; the ints must be left as they were. The two ints
// are the elements of one array, so that the order of their addresses is
// known: an answer that compares the pointers instead of the ints is told
// so.
#include "check.h"

#include <climits>
#include <cstddef>

void orderPointers(int **firstPtr, int **secondPtr);

namespace {

struct Case {
    int values[2]; // the ints, in the order of their addresses
    int first;     // the element that p points at before the call
};

// Whether p's address is below q's in a case, and whether the ints are out
// of order (the pointers must be exchanged).
bool below(const Case &c) { return c.first == 0; }
bool outOfOrder(const Case &c)
{
    return c.values[c.first] > c.values[1 - c.first];
}

std::string pointing(const Case &c)
{
    return "with p pointing at " + show(c.values[c.first]) + " and q at " +
           show(c.values[1 - c.first]);
}

// What the answer did in all the cases, where each of p and q was left
// pointing at one of the ints: "" when it put them in order each time, else
// what it did wrong.
std::string judged(const Case *cases, const bool *exchanged, std::size_t count)
{
    // What an answer did that compared the addresses: it exchanged the
    // pointers whenever p's address was on one side of q's.
    bool byAddress = true;
    bool byAddressReversed = true;
    for (std::size_t i = 0; i < count; ++i) {
        byAddress = byAddress && exchanged[i] == !below(cases[i]);
        byAddressReversed =
            byAddressReversed && exchanged[i] == below(cases[i]);
    }
    bool never = true;
    bool always = true;
    for (std::size_t i = 0; i < count; ++i) {
        never = never && !exchanged[i];
        always = always && exchanged[i];
    }
    if (never) {
        return ("orderPointers(&p, &q) left p and q as they were in "
                "every case: firstPtr and secondPtr hold the addresses "
                "of p and q, and what must change is what they point "
                "at, *firstPtr and *secondPtr.");
    }
    if (always) {
        return ("orderPointers(&p, &q) exchanged the pointers in every "
                "case, in order or not: exchange them only when the "
                "first int, **firstPtr, is larger than **secondPtr.");
    }
    if (byAddress || byAddressReversed) {
        return ("orderPointers(&p, &q) exchanged the pointers whenever "
                "p's address was " +
                std::string(byAddress ? "above" : "below") +
                " q's, whatever the ints: compare the ints that they "
                "point at, **firstPtr and **secondPtr, not the "
                "pointers.");
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Case &c = cases[i];
        if (exchanged[i] == outOfOrder(c)) {
            continue;
        }
        if (c.values[0] == c.values[1]) {
            return (pointing(c) +
                    ", two equal ints, orderPointers(&p, &q) exchanged "
                    "the pointers: equal ints are in order already.");
        }
        return (pointing(c) + ", orderPointers(&p, &q) " +
                (exchanged[i] ? "exchanged the pointers, which were in "
                                "order already."
                              : "left p pointing at the larger: "
                                "exchange the pointers when the first "
                                "int is larger."));
    }
    return "";
}

} // namespace

int main()
{
    const Case cases[] = {
        {{2, 1}, 0},             // out of order, p's address below q's
        {{1, 2}, 1},             // out of order, p's address above q's
        {{1, 2}, 0},             // in order, p's address below q's
        {{2, 1}, 1},             // in order, p's address above q's
        {{1, 1}, 0},             // equal: in order already
        {{INT_MAX, INT_MIN}, 0}, // out of order, as far apart as ints go
        {{INT_MAX, INT_MIN}, 1}, // in order, as far apart as ints go
    };
    const std::size_t count = sizeof cases / sizeof cases[0];
    bool exchanged[count] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const Case &c = cases[i];
        int v[] = {c.values[0], c.values[1]};
        int *p = &v[c.first];
        int *q = &v[1 - c.first];
        orderPointers(&p, &q);
        if (v[0] != c.values[0] || v[1] != c.values[1]) {
            return notYet(
                pointing(c) +
                ", orderPointers(&p, &q) changed the ints: " + "they are now " +
                show(v[c.first]) + " and " + show(v[1 - c.first]) +
                ". Leave them, and exchange *firstPtr and *secondPtr, the "
                "caller's pointers.");
        }
        const bool same = p == &v[c.first] && q == &v[1 - c.first];
        exchanged[i] = p == &v[1 - c.first] && q == &v[c.first];
        if (!same && !exchanged[i]) {
            return notYet(
                pointing(c) +
                ", orderPointers(&p, &q) left p and q pointing at the same "
                "int, or at neither: a pointer was lost. Keep *firstPtr in a "
                "temporary int * before you overwrite it.");
        }
    }
    const std::string wrong = judged(cases, exchanged, count);
    return wrong.empty() ? done() : notYet(wrong);
}
