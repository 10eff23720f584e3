// How each check tells the learner what it found: "done", or what is not
// yet right, and the exit status that goes with it.
#ifndef SWAP_DEMO_EXERCISES_CHECK_H
#define SWAP_DEMO_EXERCISES_CHECK_H

#include <cstdlib>
#include <iostream>
#include <string>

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

#endif
