// Functions and no main, as a file of an exercise's answers is, but in no
// exercise's folder: nothing here to step through.
int twice(int n)
{
    const int doubled = 2 * n;
    return doubled;
}
