// One line calls twice two times: between two stops, the first call
// returns and the line calls twice again, whose new frame takes its place.
int twice(int n)
{
    const int doubled = 2 * n;
    return doubled;
}

int main()
{
    const int sum = twice(1) + twice(2);
    return sum;
}
