// For the page that steps through the answer: orderPointers called once.
#include <iostream>

int main()
{
    int big = 2;
    int small = 1;
    int *p = &big;
    int *q = &small;
    orderPointers(&p, &q);
    std::cout << "*p == " << *p << ", *q == " << *q << '\n';
}
