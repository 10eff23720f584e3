// Exercise 3: set the caller's int to 0.
//
// setToZero is handed the address of an int of its caller's. Make it set
// that int to 0, through valuePtr. Keep the check for nullptr: handed no
// int, it must change nothing, and the check calls it so too.

void setToZero(int *valuePtr)
{
    if (valuePtr == nullptr) {
        return; // handed no int: nothing to set
    }
    // Your line here.
}
