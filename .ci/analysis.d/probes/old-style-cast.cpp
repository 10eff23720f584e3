// -Wold-style-cast: a C cast, where C++ has static_cast.
int main()
{
    const double zero = 0.0;
    return (int)zero;
}
