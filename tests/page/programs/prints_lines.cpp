// Lines ended with '\n', as most of the lesson's programs end them: on the
// page, as in a terminal, each shows at the step that prints it, and text
// with no newline after it once it is flushed.
#include <iostream>

int main()
{
    int count = 2;
    std::cout << "first\n";
    std::cout << "count " << count << '\n';
    std::cout << "no newline yet ";
    count = 3;
    std::cout << std::flush;
    return 0;
}
