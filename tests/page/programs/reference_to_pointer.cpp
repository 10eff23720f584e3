// Since where names the caller's pointer, p moves to b, and main returns 3.
void advance(int *&where, int *to) { where = to; }

int main()
{
    int a = 1;
    int b = 2;
    int *p = &a;
    advance(p, &b);
    int &same = *p;
    same = 3;
    return b;
}
