// A wrong prediction for exercise 2: it reads addOne(*p) as handing
// addOne main's n itself.

#include <iostream>

void predict()
{
    std::cout << "addOne's n == 6" << '\n';
    std::cout << "after addOne(n), n == 5" << '\n';
    std::cout << "after addOneThrough(&n), n == 6" << '\n';
    std::cout << "addOne's n == 7" << '\n';
    // The program itself prints 6 here: *p is read into addOne's own n, so main's int keeps its
    // value.
    std::cout << "after addOne(*p), n == 7" << '\n';
}

void addOne(int n)
{
    // Only the parameter changes: handed 5, it prints 6 while the caller still holds 5.
    n = n + 1;
    std::cout << "addOne's n == " << n << std::endl;
}

// Takes an address, so main's n goes from 5 to 6.
void addOneThrough(int *nPtr) { *nPtr = *nPtr + 1; }

int main()
{
    int n = 5;
    addOne(n);
    std::cout << "after addOne(n), n == " << n << std::endl;
    addOneThrough(&n);
    std::cout << "after addOneThrough(&n), n == " << n << std::endl;
    int *p = &n;
    addOne(*p);
    std::cout << "after addOne(*p), n == " << n << std::endl;
    return 0;
}
