// For the page that steps through the answer: smallerAndLarger called once.
#include <iostream>

int main()
{
    int smaller = 0;
    int larger = 0;
    smallerAndLarger(7, 3, &smaller, &larger);
    std::cout << "smaller == " << smaller << ", larger == " << larger << '\n';
}
