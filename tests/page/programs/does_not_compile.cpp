// This file does not compile: its ; is left out on purpose.
// clang-format off
int main()
{
    int a = 1
    return a;
}
