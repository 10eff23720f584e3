// mySwap and the demonstration, called in this process.
#include "error_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

// The program's functions; the test build renames its main to runSwapDemo.
void mySwap(int *aPtr, int *bPtr);
int runSwapDemo();

namespace {

struct Pair {
    const char *name;
    int a;
    int b;
};

void PrintTo(const Pair &p, std::ostream *os)
{
    *os << p.name << " {" << p.a << ", " << p.b << '}';
}

std::string pairName(const testing::TestParamInfo<Pair> &info)
{
    return info.param.name;
}

class MySwapTest : public testing::TestWithParam<Pair> {};

// Each of the pair has neighbours on both sides that the exchange must not
// touch, so that a write beside either int shows without a sanitizer.
TEST_P(MySwapTest, ExchangesTheTwoValuesAndNothingElse)
{
    const Pair p = GetParam();
    std::array<int, 5> row = {-7, p.a, 99, p.b, 7};
    mySwap(&row[1], &row[3]);
    EXPECT_EQ(row, (std::array<int, 5>{-7, p.b, 99, p.a, 7}));
}

TEST_P(MySwapTest, TwiceRestoresThePair)
{
    const Pair p = GetParam();
    int a = p.a;
    int b = p.b;
    mySwap(&a, &b);
    mySwap(&a, &b);
    EXPECT_EQ(a, p.a);
    EXPECT_EQ(b, p.b);
}

// An exchange by arithmetic or by xor zeroes an object swapped with itself.
TEST_P(MySwapTest, LeavesAnObjectSwappedWithItselfUnchanged)
{
    const Pair p = GetParam();
    int a = p.a;
    mySwap(&a, &a);
    EXPECT_EQ(a, p.a);
}

// The extreme rows overflow an exchange by sums or by differences, which the
// sanitizer builds report.
INSTANTIATE_TEST_SUITE_P(Pairs, MySwapTest,
                         testing::Values(Pair{"Small", 1, 2},
                                         Pair{"MinAndMax", INT_MIN, INT_MAX},
                                         Pair{"MaxAndMin", INT_MAX, INT_MIN},
                                         Pair{"MaxAndOne", INT_MAX, 1},
                                         Pair{"MinAndMinusOne", INT_MIN, -1}),
                         pairName);

const std::string kLine1 = "Before swap ab ==  1, 2\n";
const std::string kLine2 = "After  swap ab ==  2, 1\n";

// Keeps what is written, and at each flush what had been written by then.
// Past `capacity` characters it refuses more, as a full device does.
class RecordingBuffer : public std::streambuf {
  public:
    explicit RecordingBuffer(std::size_t room = std::string::npos)
        : capacity(room)
    {
    }

    std::string text;
    std::vector<std::string> flushes;

  protected:
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof())) {
            return traits_type::not_eof(ch);
        }
        if (text.size() == capacity) {
            return traits_type::eof();
        }
        text += traits_type::to_char_type(ch);
        return ch;
    }
    int sync() override
    {
        flushes.push_back(text);
        return 0;
    }

  private:
    std::size_t capacity;
};

class SwapDemoTest : public testing::Test {
  protected:
    // Runs the demonstration with std::cout on `out` and std::cerr on err.
    int run(std::streambuf *out)
    {
        std::streambuf *const savedOut = std::cout.rdbuf(out);
        std::streambuf *const savedErr = std::cerr.rdbuf(&err);
        const int status = runSwapDemo();
        // Setting a buffer also clears a failed stream's state.
        std::cout.rdbuf(savedOut);
        std::cerr.rdbuf(savedErr);
        return status;
    }

    RecordingBuffer err;
};

TEST_F(SwapDemoTest, WritesTwoLinesAndFlushesEachWhenComplete)
{
    RecordingBuffer out;
    EXPECT_EQ(run(&out), 0);
    EXPECT_EQ(out.text, kLine1 + kLine2);
    EXPECT_THAT(out.flushes, testing::ElementsAre(kLine1, kLine1 + kLine2));
    EXPECT_EQ(err.text, "");
}

class SwapDemoWriteErrorTest : public SwapDemoTest,
                               public testing::WithParamInterface<std::size_t> {
};

TEST_P(SwapDemoWriteErrorTest, FailsAndSaysSoOnStderr)
{
    RecordingBuffer out(GetParam());
    EXPECT_NE(run(&out), 0);
    EXPECT_THAT(err.text, swap_demo_tests::IsTheWriteErrorLine());
}

// Room for nothing, for the first line only, and for all but the last byte.
INSTANTIATE_TEST_SUITE_P(Room, SwapDemoWriteErrorTest,
                         testing::Values(std::size_t{0}, kLine1.size(),
                                         kLine1.size() + kLine2.size() - 1),
                         testing::PrintToStringParamName());

} // namespace
