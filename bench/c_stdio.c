/* swap_demo's output and flushes, written with C stdio. */
#include <stdio.h>

int main(void)
{
    int a = 1;
    int b = 2;
    int tmp = 0;

    printf("Before swap ab ==  %d, %d\n", a, b);
    fflush(stdout);
    tmp = a;
    a = b;
    b = tmp;
    printf("After  swap ab ==  %d, %d\n", a, b);
    fflush(stdout);
    return 0;
}
