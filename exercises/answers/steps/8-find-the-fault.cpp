// For the page that steps through the answer: mySwap called once.
#include <iostream>

int main()
{
    int a = 1;
    int b = 2;
    mySwap(&a, &b);
    std::cout << "a == " << a << ", b == " << b << '\n';
}
