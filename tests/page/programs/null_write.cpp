// A write through a null pointer: SIGSEGV stops the program, and the page
// ends at the line that it was running.
#include <iostream>

int main()
{
    int *p = nullptr;
    std::cout << "before" << std::endl;
    *p = 1;
    std::cout << "written" << std::endl;
    return 0;
}
