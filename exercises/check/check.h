// How each check tells the learner what it found: "done", or what is not
// yet right, and the exit status that goes with it.
#ifndef SWAP_DEMO_EXERCISES_CHECK_H
#define SWAP_DEMO_EXERCISES_CHECK_H

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Where the checks are built with the sanitizers, their leak check would
// end a check followed in a debugger with an error of its own, for it
// cannot run under one; no exercise allocates, and this turns it off. (The
// sanitizers call it by this name, which is theirs.)
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" int __lsan_is_turned_off() { return 1; }

inline int done()
{
    std::cout << "done\n";
    return EXIT_SUCCESS;
}

inline int notYet(const std::string &what)
{
    std::cout << "not yet: " << what << '\n';
    return EXIT_FAILURE;
}

inline std::string show(int value) { return std::to_string(value); }

// The check of an exercise whose file is a whole program, with a main of
// its own. Made before main starts, as an object of the check's, it keeps
// what the program prints to std::cout; once main has returned, judge says
// what is not yet right in it, or "" when it is done, and the program ends
// with the status that goes with that.
class ProgramCheck {
  public:
    using Judge = std::string (*)(const std::string &printed);

    explicit ProgramCheck(Judge judge)
    {
        judgeOf() = judge;
        shownOn() = std::cout.rdbuf(kept().rdbuf());
        std::atexit(atEnd);
    }

  private:
    static Judge &judgeOf()
    {
        static Judge judge = nullptr;
        return judge;
    }
    static std::streambuf *&shownOn()
    {
        static std::streambuf *shown = nullptr;
        return shown;
    }
    static std::ostringstream &kept()
    {
        static std::ostringstream printed;
        return printed;
    }

    // Called by exit, after main: the check's lines go where the program's
    // would have gone, and the status is the check's, whatever main returned.
    static void atEnd()
    {
        std::cout.rdbuf(shownOn());
        const std::string wrong = judgeOf()(kept().str());
        const int status = wrong.empty() ? done() : notYet(wrong);
        std::cout.flush();
        std::_Exit(status);
    }
};

// The lines of a program's output, each without its '\n'; a last line
// left unended is a line too.
inline std::vector<std::string> linesOf(const std::string &printed)
{
    std::istringstream text(printed);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
        lines.push_back(line);
    }
    return lines;
}

#endif
