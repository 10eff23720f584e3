// A call whose argument is another call: between two stops, three returns
// and sixOf's line goes on to call twice, below main's call of sixOf.
int three()
{
    int made = 3;
    return made;
}

int twice(int n)
{
    return 2 * n;
}

int sixOf()
{
    return twice(three());
}

int main()
{
    int six = sixOf();
    return six;
}
