// A wrong answer to exercise 3: it sets the parameter, its own copy of the
// address, to 0, and the caller's int not at all.

void setToZero(int *valuePtr)
{
    if (valuePtr == nullptr) {
        return;
    }
    valuePtr = nullptr;
}
