#include <iostream>

// Lines that hold backticks, and one with a space at each end: the page
// quotes each in a fence of more backticks than it holds.
int main()
{
    std::cout << "run `make` first" << std::endl;
    std::cout << '`' << std::endl;
    std::cout << "``" << '`' << std::endl;
    std::cout << " spaced " << std::endl;
    return 0;
}
