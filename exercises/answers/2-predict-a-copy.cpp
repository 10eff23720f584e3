// Exercise 2: predict what the program prints, then run it.
//
// addOne(n) adds 1 to its own n, a copy of main's, and prints 6; main's n
// stays 5. addOneThrough(&n) adds 1 to main's n, through its address: 6.
// addOne(*p) is handed a copy of the int that p points at, and prints 7;
// main's n stays 6.
#include <iostream>

// Your prediction: in predict, one line for each line that the program
// prints, in order, the whole line between the quotes. The check calls
// predict, and compares what it prints with what main prints.
void predict()
{
    std::cout << "addOne's n == 6" << '\n';
    std::cout << "after addOne(n), n == 5" << '\n';
    std::cout << "after addOneThrough(&n), n == 6" << '\n';
    std::cout << "addOne's n == 7" << '\n';
    std::cout << "after addOne(*p), n == 6" << '\n';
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
