// -Wall: a variable that is never read.
int main()
{
    const int unused = 0;
    return 0;
}
