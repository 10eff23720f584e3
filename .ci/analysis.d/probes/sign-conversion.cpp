// -Wsign-conversion: an int returned as an unsigned int, which may lose
// its sign.
static unsigned int unsignedOf(int value) { return value; }

int main() { return unsignedOf(0) == 0U ? 0 : 1; }
