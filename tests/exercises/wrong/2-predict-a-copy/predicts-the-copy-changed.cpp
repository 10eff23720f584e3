// A wrong prediction for exercise 2: it reads addOne(n) as changing
// main's n, and so each line after it is one more.

#include <iostream>

void predict()
{
    std::cout << "addOne's n == 6" << '\n';
    std::cout << "after addOne(n), n == 6" << '\n';
    std::cout << "after addOneThrough(&n), n == 7" << '\n';
    std::cout << "addOne's n == 8" << '\n';
    std::cout << "after addOne(*p), n == 8" << '\n';
}

void addOne(int n)
{
    n = n + 1;
    std::cout << "addOne's n == " << n << std::endl;
}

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
