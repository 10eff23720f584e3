// Checks exercise 2: the learner's prediction, line by line, against what
// the program printed. A wrong line that a likely misreading gives is told
// what that misreading was.
#include "check.h"

#include <cstddef>

// The learner's prediction: prints one line for each line that the
// program prints.
void predict();

namespace {

// A line, with the spaces at its ends taken off and each run of them
// inside it made one, so that a stray space is not a wrong prediction.
std::string spaced(const std::string &line)
{
    std::string out;
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// What a learner predicts who misreads the program in one way, and why.
struct Misreading {
    std::size_t line; // from 0
    const char *prediction;
    const char *why;
};

const Misreading misreadings[] = {
    {0, "addOne's n == 5", "addOne adds 1 to its n before it prints it."},
    {1, "after addOne(n), n == 6",
     "addOne's n is its own, made from main's n when it is called: adding 1 "
     "to it leaves main's n as it was."},
    {2, "after addOneThrough(&n), n == 7",
     "that counts the 1 that addOne added, and addOne added it to its own "
     "copy."},
    {2, "after addOneThrough(&n), n == 5",
     "addOneThrough is handed the address of main's n, and writes through "
     "it."},
    {4, "after addOne(*p), n == 7",
     "*p is the int that p points at, read and handed to addOne as a copy: "
     "addOne cannot reach main's n through it."},
};

// The lines that main prints, as the starter has it.
const std::size_t count = 5;

// The lines that predict prints, each without its '\n'.
std::vector<std::string> predictedLines()
{
    std::ostringstream predicted;
    std::streambuf *const shown = std::cout.rdbuf(predicted.rdbuf());
    predict();
    std::cout.rdbuf(shown);
    return linesOf(predicted.str());
}

std::string judged(const std::string &printed)
{
    const std::vector<std::string> lines = linesOf(printed);
    if (lines.size() != count) {
        return "the program printed " + show(static_cast<int>(lines.size())) +
               " lines, not " + show(static_cast<int>(count)) +
               ": leave main as it is, and predict what it prints.";
    }
    std::vector<std::string> predicted = predictedLines();
    if (predicted.size() > count) {
        return "predict printed " + show(static_cast<int>(predicted.size())) +
               " lines, and the program prints " +
               show(static_cast<int>(count)) + ": predict one line for each.";
    }
    // A line that predict leaves out is one not yet predicted.
    predicted.resize(count);
    // The first line predicted wrong, or count when none is.
    std::size_t wrong = 0;
    while (wrong < count && !spaced(predicted[wrong]).empty() &&
           spaced(predicted[wrong]) == spaced(lines[wrong])) {
        ++wrong;
    }
    if (wrong == count) {
        return "";
    }
    const std::string guess = spaced(predicted[wrong]);
    const std::string number = "line " + show(static_cast<int>(wrong + 1));
    if (guess.empty()) {
        return "you have not yet predicted " + number +
               ": write in predict what you expect it to say, then run the "
               "check again.";
    }
    std::string why = "read again what each call before it does to main's n.";
    for (const Misreading &m : misreadings) {
        if (m.line == wrong && guess == m.prediction) {
            why = m.why;
        }
    }
    return number + " is \"" + lines[wrong] + "\", and you predicted \"" +
           predicted[wrong] + "\": " + why;
}

// Made before main starts: it keeps what the program prints, and judges
// it.
const ProgramCheck check(judged);

} // namespace
