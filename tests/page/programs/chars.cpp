// chars that a sentence must quote to be read: a space, a comma, a quote
// and a newline are values too; and a line with nothing on it is printed.
#include <iostream>

int main()
{
    char c = 'a';
    c = ' ';
    c = ',';
    c = '\'';
    c = '\n';
    std::cout << ',' << c << std::endl;
    return 0;
}
