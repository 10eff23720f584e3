// Dividing by 2.0 keeps the fraction: half(3) is 1.5, so main returns 0.
double half(int whole)
{
    const double halved = whole / 2.0;
    return halved;
}

int main()
{
    const int whole = 3;
    const bool more = half(whole) > 1;
    return more ? 0 : 1;
}
