// A wrong answer to exercise 3: it takes away the 5 that the first try
// held, rather than setting the int to 0.

void setToZero(int *valuePtr)
{
    if (valuePtr == nullptr) {
        return;
    }
    *valuePtr -= 5;
}
