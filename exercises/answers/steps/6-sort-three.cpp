// For the page that steps through the answer: sortThree called once.
#include <iostream>

int main()
{
    int a = 3;
    int b = 1;
    int c = 2;
    sortThree(&a, &b, &c);
    std::cout << a << ", " << b << ", " << c << '\n';
}
