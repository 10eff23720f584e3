/*
 * Points maybe at value once it is found null, so found turns true and y is printed.
 */
#include <iostream>

int main()
{
    int value = 7;
    int *maybe = nullptr;
    bool found = maybe != nullptr;
    if (maybe == nullptr) {
        maybe = &value;
    }
    found = maybe != nullptr;
    const char mark = found ? 'y' : 'n';
    std::cout << mark << std::endl;
    return 0;
}
