// -Wextra: a brace list that leaves a member out.
struct Pair {
    int first;
    int second;
};

int main()
{
    const Pair pair = {0};
    return pair.first;
}
