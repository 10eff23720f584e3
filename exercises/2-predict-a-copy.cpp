// Exercise 2: predict what the program prints, then run it.
//
// Read addOne, addOneThrough and main, and work out what each line that
// the program prints will say. Write your prediction in predicted, below:
// one string for each line, the whole line as the program will print it.
// Then run the lesson's check command: it runs the program and compares
// its lines with yours. Predict before you run it; the check says which
// line you read wrong, and why.
#include <iostream>

// Your prediction: the lines that the program prints, in order. (extern,
// so that the check can read it.)
extern const char *const predicted[] = {
    "", // line 1
    "", // line 2
    "", // line 3
    "", // line 4
    "", // line 5
};

void addOne(int n)
{
    n = n + 1;
    std::cout << "addOne's n == " << n << std::endl;
}

void addOneThrough(int *nPtr) { *nPtr = *nPtr + 1; }

int main()
{
    int n = 5;
    addOne(n);
    std::cout << "after addOne(n), n == " << n << std::endl;
    addOneThrough(&n);
    std::cout << "after addOneThrough(&n), n == " << n << std::endl;
    int *p = &n;
    addOne(*p);
    std::cout << "after addOne(*p), n == " << n << std::endl;
    return 0;
}
