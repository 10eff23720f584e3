// -Wconversion: a long returned as an int, which may lose its value.
static int narrowed(long wide) { return wide; }

int main() { return narrowed(0); }
