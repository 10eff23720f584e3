// For the page that steps through the answer: refSwap called once.
#include <iostream>

int main()
{
    int a = 1;
    int b = 2;
    refSwap(a, b);
    std::cout << "a == " << a << ", b == " << b << '\n';
}
