// -Wpedantic: an array of no elements, which ISO C++ forbids.
struct Empty {
    int none[0];
};

int main()
{
    const Empty empty{};
    static_cast<void>(empty);
    return 0;
}
