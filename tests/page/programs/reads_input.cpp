/*
 * Prompts for an int and prints its double; text that is no number gives 0.
 */
#include <iostream>

int main()
{
    int asked = 0;
    std::cout << "How many? " << std::flush;
    std::cin >> asked;
    std::cout << asked * 2 << std::endl;
    return 0;
}
