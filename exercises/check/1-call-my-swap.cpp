// Checks exercise 1: the program, with the learner's call of mySwap, prints
// a and b as they were, then exchanged. What it printed says where the call
// went wrong: a and b exchanged before the first line, or not yet at the
// second.
#include "check.h"

namespace {

const char *const before = "Before swap ab ==  1, 2";
const char *const after = "After  swap ab ==  2, 1";

std::string judged(const std::string &printed)
{
    const std::vector<std::string> lines = linesOf(printed);
    const std::string first = lines.empty() ? "" : lines[0];
    const std::string second = lines.size() < 2 ? "" : lines[1];
    if (first == "Before swap ab ==  2, 1") {
        return "the program's first line is \"" + first +
               "\": a and b were exchanged before it was printed. The call "
               "belongs between the two lines.";
    }
    if (first == before && second == "After  swap ab ==  1, 2") {
        return "the program's second line is \"" + second +
               "\": main's a and b still held 1 and 2 when it was printed. "
               "Was mySwap called before that line, and handed where main's "
               "a and b are?";
    }
    if (first != before || second != after || lines.size() != 2) {
        return "the program printed \"" + first + "\" and \"" + second + "\"" +
               (lines.size() > 2 ? " and more" : "") + ", not \"" + before +
               "\" and \"" + after +
               "\": write the call alone, and leave the rest as it was.";
    }
    return "";
}

// Made before main starts: it keeps what main prints, and judges it.
const ProgramCheck check(judged);

} // namespace
