// A pointer declared without a value, an if whose test is false, a loop
// that its test ends, an if whose test calls a function, a comment after a
// line's code, and an int changed through the references that name it:
// the page says each plainly.
#include <iostream>

bool isBelow(int n, int limit)
{
    const bool below = n < limit;
    return below;
}

void addOne(int &n)
{
    int &same = n; // another name for n, "//" and all
    same = same + 1;
}

int main()
{
    int *p;
    int count = 0;
    int &r = count;
    if (count > 0) {
        count = 10;
    }
    for (int i = 0; i < 2; ++i) {
        r = r + 1;
    }
    p = &count;
    if (isBelow(count, 3)) {
        addOne(*p);
    }
    std::cout << "count // " << count << '\n'; // it printed 3
    return 0;
}
