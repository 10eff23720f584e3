// This file compiles and does not link: half is declared, and defined
// nowhere.
int half(int n);

int main()
{
    const int h = half(4);
    return h;
}
