// What swap_demo writes to standard error when it cannot write standard
// output. GoogleTest's regular expressions on Windows have no brackets, so
// the line is matched piece by piece.
#ifndef SWAP_DEMO_TESTS_ERROR_LINE_H
#define SWAP_DEMO_TESTS_ERROR_LINE_H

#include <gmock/gmock.h>

#include <algorithm>

namespace swap_demo_tests {

MATCHER(IsTheWriteErrorLine,
        "is one line that names swap_demo and standard output")
{
    return testing::Value(arg,
                          testing::AllOf(testing::StartsWith("swap_demo: "),
                                         testing::HasSubstr("standard output"),
                                         testing::EndsWith("\n"))) &&
           std::count(arg.begin(), arg.end(), '\n') == 1;
}

} // namespace swap_demo_tests

#endif
