// Counts to 1000 and returns it; a POSIX exit status keeps 232.
int main()
{
    int count = 0;
    for (int i = 0; i < 1000; ++i) {
        count = count + 1;
    }
    return count;
}
