/*
 * Walks an array by pointer, stopping one past its end, and sums 15.
 */
#include <iostream>

int main()
{
    int numbers[3] = {4, 5, 6};
    int sum = 0;
    for (const int *at = numbers; at != numbers + 3; ++at) {
        sum += *at;
    }
    numbers[1] = sum;
    std::cout << "sum == " << sum << std::endl;
    return 0;
}
