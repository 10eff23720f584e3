#include <fcntl.h>
#include <unistd.h>

#include <iostream>

// A read of a file goes on, and the read of standard input after it stops
// the page.
int main()
{
    char byte = 'x';
    const int file = open("/dev/zero", O_RDONLY);
    const int got = static_cast<int>(read(file, &byte, 1));
    close(file);
    int asked = 0;
    std::cin >> asked;
    return asked + got;
}
