// -Werror: a call to a deprecated function, which compilers warn of
// whatever -W flags they are given.
__attribute__((deprecated)) static int deprecated() { return 0; }

int main() { return deprecated(); }
