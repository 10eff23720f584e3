// Exercise 2: predict what the program prints, then run it.
//
// Read addOne, addOneThrough and main, and work out what each line that
// the program prints will say. Write your prediction in predict, below:
// between the quotes of each line, the whole line as the program will
// print it. Then run the lesson's check command: it runs the program and
// compares its lines with yours. Predict before you run it; the check says
// which line you read wrong, and why.
#include <iostream>

// Your prediction: in predict, one line for each line that the program
// prints, in order, the whole line between the quotes. The check calls
// predict, and compares what it prints with what main prints.
void predict()
{
    std::cout << "" << '\n'; // line 1
    std::cout << "" << '\n'; // line 2
    std::cout << "" << '\n'; // line 3
    std::cout << "" << '\n'; // line 4
    std::cout << "" << '\n'; // line 5
}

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
