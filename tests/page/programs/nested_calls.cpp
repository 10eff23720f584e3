// A call whose argument is another call: between two stops, three returns
// and sixOf's line goes on to call twice, below main's call of sixOf.
int three()
{
    int made = 3;
    return made;
}

int twice(int n)
{
    const int doubled = 2 * n;
    return doubled;
}

int sixOf()
{
    const int six = twice(three());
    return six;
}

int main()
{
    int six = sixOf();
    return six;
}
