// A wrong answer to exercise 3: it leaves out the check for nullptr, and
// writes through a null pointer when it is handed no int.

void setToZero(int *valuePtr) { *valuePtr = 0; }
