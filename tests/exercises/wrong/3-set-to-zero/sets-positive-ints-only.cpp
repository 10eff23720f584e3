// A wrong answer to exercise 3: only a positive int is set to 0.

void setToZero(int *valuePtr)
{
    if (valuePtr == nullptr) {
        return;
    }
    if (*valuePtr > 0) {
        *valuePtr = 0;
    }
}
