// For the page that steps through the answer: setToZero called once.
#include <iostream>

int main()
{
    int value = 5;
    setToZero(&value);
    std::cout << "value == " << value << '\n';
}
