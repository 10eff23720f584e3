// swap_demo's two lines as literals, each flushed: the least a program that
// uses C++ streams can do.
#include <iostream>

int main()
{
    std::cout << "Before swap ab ==  1, 2" << std::endl;
    std::cout << "After  swap ab ==  2, 1" << std::endl;
}
