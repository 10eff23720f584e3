/*
 * factorial(3) calls down to factorial(1), which returns 1, then multiplies back up: 2, 6.
 */
#include <iostream>

int factorial(int n)
{
    if (n <= 1) {
        return 1;
    }
    const int below = factorial(n - 1);
    return n * below;
}

int main()
{
    const int result = factorial(3);
    std::cout << "3! == " << result << std::endl;
    return 0;
}
