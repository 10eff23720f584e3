// A call whose argument is another call: between two stops, three returns
// and main's line goes on to call twice.
int three()
{
    int made = 3;
    return made;
}

int twice(int n)
{
    return 2 * n;
}

int main()
{
    int six = twice(three());
    return six;
}
