// keep sets main's left through its address; far is not null, so main returns 0.
void keep(int **out)
{
    int local = 5;
    *out = &local;
}

int main()
{
    int *left = nullptr;
    keep(&left);
    int **far = &left;
    return far == nullptr;
}
