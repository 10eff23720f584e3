// -Wshadow: a name declared again in an inner scope, hiding the outer one.
int main()
{
    const int value = 0;
    {
        const int value = 1;
        static_cast<void>(value);
    }
    return value;
}
