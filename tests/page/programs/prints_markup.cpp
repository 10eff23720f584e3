#include <iostream>

// Nothing that this program says may become markup: </script> @STEPS@ @SOURCE@
int main()
{
    const char open = '<';
    std::cout << "</script><script>alert(1)</script>" << std::endl;
    std::cout << "<img src=x onerror=alert(2)> & </pre>" << std::endl;
    std::cout << open << "!--" << std::endl;
    return 0;
}
