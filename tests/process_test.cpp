// The built program, run as a process the ways a user might start it, with
// POSIX.1-2017 alone.
#include "error_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; <unistd.h> has it only as a
// GNU extension.
extern char **environ; // NOLINT(readability-redundant-declaration)

namespace {

// The program just built, or the one that SWAP_DEMO_PROGRAM names (a packaged
// build, say).
const char *programPath()
{
    const char *const path = std::getenv("SWAP_DEMO_PROGRAM");
    return path != nullptr && *path != '\0' ? path : SWAP_DEMO_PATH;
}
const char *const kProgram = programPath();

// The emulator that runs programs built for another machine, as a command
// and its options; none when the program runs here.
const std::vector<std::string> kEmulator{
#ifdef SWAP_DEMO_EMULATOR
    SWAP_DEMO_EMULATOR
#endif
};

// Where the program's standard output goes.
enum class Stdout { Pipe, PipeWithoutReader, Terminal, File, Closed, Full };

// The environment that the program starts with, set here whatever the
// environment of whoever runs the tests: a plain one, none at all, or the
// plain one with variables that programs commonly read, this program's own
// name among them, and those that ask for colour on a terminal.
enum class Environment { Plain, Empty, Busy };

// Where the program's standard input comes from: a file, holding what the
// case says, or a terminal, where a read would wait for someone to type.
enum class Stdin { File, Terminal };

struct Case {
    const char *name;
    std::vector<std::string> args;
    std::string input; // waiting on standard input, never read
    Stdout output;
    bool sigpipeIgnored = false; // else SIGPIPE has its default action
    Environment environment = Environment::Plain;
    Stdin from = Stdin::File;
};

std::vector<std::string> environmentFor(Environment environment)
{
    std::vector<std::string> variables;
    // An emulator that runs a program built for another system finds that
    // system's libraries through this; it says nothing to the program.
    const char *const libraries = std::getenv("QEMU_LD_PREFIX");
    if (libraries != nullptr) {
        variables.push_back(std::string("QEMU_LD_PREFIX=") + libraries);
    }
    if (environment == Environment::Empty) {
        return variables;
    }
    variables.insert(variables.end(), {"PATH=/usr/bin:/bin", "HOME=/"});
    if (environment == Environment::Plain) {
        variables.insert(variables.end(), {"LANG=C.UTF-8", "TERM=dumb"});
    } else {
        variables.insert(
            variables.end(),
            {"SWAP_DEMO_A=5", "SWAP_DEMO_B=7", "A=5", "B=7", "DEBUG=1",
             "VERBOSE=1", "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8",
             "POSIXLY_CORRECT=1", "TERM=xterm-256color", "COLORTERM=truecolor",
             "CLICOLOR_FORCE=1", "FORCE_COLOR=1", "COLUMNS=20", "LINES=5"});
    }
    return variables;
}

// A null-terminated array of pointers to the strings, as exec takes.
std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
// A file with no name, removed when it is closed.
using TempFile = std::unique_ptr<std::FILE, FileCloser>;

// How long a run may take. The program's run takes milliseconds; one that
// waits, for input say, is stopped and fails instead of hanging the tests.
constexpr int kSecondsAllowed = 10;

// Reads from fd until end of file, or until the error that a terminal gives
// once its other side is closed; false if nothing ends it in time.
bool readAll(int fd, std::string &text)
{
    std::array<char, 256> chunk{};
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, kSecondsAllowed * 1000) > 0) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n <= 0) {
            return true;
        }
        text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return false;
}

// Waits for the child to end, and kills it if it does not in time.
bool waitFor(pid_t pid, int &status)
{
    for (int waited = 0; waited < kSecondsAllowed * 100; ++waited) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended != 0) {
            return ended == pid;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

std::string contents(const TempFile &file)
{
    const int fd = fileno(file.get());
    std::string text;
    if (lseek(fd, 0, SEEK_SET) == 0) {
        readAll(fd, text);
    }
    return text;
}

// Lets no child started later inherit fd.
bool closeOnExec(int fd) { return fcntl(fd, F_SETFD, FD_CLOEXEC) == 0; }

// Opens a pseudo-terminal as {master, slave}. Output processing is off, so
// the master reads exactly the bytes written to the slave.
void openTerminal(std::array<int, 2> &ends)
{
    ends[0] = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(ends[0], 0)
        << "No pseudo-terminal could be opened (posix_openpt: "
        << std::strerror(errno)
        << "): the terminal cases need /dev/ptmx and /dev/pts.";
    ASSERT_TRUE(closeOnExec(ends[0]));
    ASSERT_EQ(grantpt(ends[0]), 0);
    ASSERT_EQ(unlockpt(ends[0]), 0);
    const char *const name = ptsname(ends[0]);
    ASSERT_NE(name, nullptr);
    ends[1] = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(ends[1], 0) << "The pseudo-terminal " << name
                          << " could not be opened: " << std::strerror(errno);
    termios mode{};
    ASSERT_EQ(tcgetattr(ends[1], &mode), 0);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ASSERT_EQ(tcsetattr(ends[1], TCSANOW, &mode), 0);
}

class ProgramRun : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override
    {
        if (GetParam().output == Stdout::Full &&
            access("/dev/full", W_OK) != 0) {
            GTEST_SKIP()
                << "There is no /dev/full here to fill standard output.";
        }
        ASSERT_NO_FATAL_FAILURE(run(GetParam()));
    }

    // Runs the program as `c` says and keeps what it wrote and how it ended.
    void run(const Case &c)
    {
        const TempFile in(std::tmpfile());
        const TempFile out(std::tmpfile());
        const TempFile err(std::tmpfile());
        ASSERT_TRUE(in && out && err);
        ASSERT_TRUE(closeOnExec(fileno(in.get())) &&
                    closeOnExec(fileno(out.get())) &&
                    closeOnExec(fileno(err.get())));
        ASSERT_GE(std::fputs(c.input.c_str(), in.get()), 0);
        ASSERT_EQ(std::fflush(in.get()), 0);
        ASSERT_EQ(lseek(fileno(in.get()), 0, SEEK_SET), 0);
        // A pipe or a terminal: the child writes to [1], the test reads [0].
        std::array<int, 2> channel{-1, -1};
        if (c.output == Stdout::Pipe || c.output == Stdout::PipeWithoutReader) {
            ASSERT_EQ(pipe(channel.data()), 0);
            ASSERT_TRUE(closeOnExec(channel[0]) && closeOnExec(channel[1]));
        }
        if (c.output == Stdout::PipeWithoutReader) {
            close(channel[0]);
            channel[0] = -1;
        }
        if (c.output == Stdout::Terminal) {
            ASSERT_NO_FATAL_FAILURE(openTerminal(channel));
        }
        // Input from a terminal is a user at the program's terminal: the
        // one that its output goes to.
        ASSERT_TRUE(c.from == Stdin::File || c.output == Stdout::Terminal);

        posix_spawn_file_actions_t actions{};
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(
            &actions, c.from == Stdin::Terminal ? channel[1] : fileno(in.get()),
            0);
        switch (c.output) {
        case Stdout::Pipe:
        case Stdout::PipeWithoutReader:
        case Stdout::Terminal:
            posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
            break;
        case Stdout::File:
            posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
            break;
        case Stdout::Closed:
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
        case Stdout::Full:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY,
                                             0);
            break;
        }
        // dup2 clears close-on-exec on 0, 1 and 2: the child gets them, and
        // none of the descriptors above.
        posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);

        std::vector<std::string> args = kEmulator;
        args.emplace_back(kProgram);
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char *> argv = pointersTo(args);
        std::vector<std::string> variables = environmentFor(c.environment);
        std::vector<char *> envp = pointersTo(variables);

        // SIGPIPE as the case says, whatever this process does with it: an
        // ignored signal stays ignored in the child.
        posix_spawnattr_t attributes{};
        posix_spawnattr_init(&attributes);
        sigset_t defaults{};
        sigemptyset(&defaults);
        if (!c.sigpipeIgnored) {
            sigaddset(&defaults, SIGPIPE);
        }
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        struct sigaction ignore {};
        struct sigaction saved {};
        ignore.sa_handler = SIG_IGN;
        if (c.sigpipeIgnored) {
            sigaction(SIGPIPE, &ignore, &saved);
        }

        pid_t pid = 0;
        const int spawnError = posix_spawn(&pid, argv[0], &actions, &attributes,
                                           argv.data(), envp.data());
        if (c.sigpipeIgnored) {
            sigaction(SIGPIPE, &saved, nullptr);
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        // The child holds the write end now; ours must go for the read to end.
        if (channel[1] >= 0) {
            close(channel[1]);
        }
        std::string channelText;
        bool ended = true;
        if (channel[0] >= 0 && spawnError == 0) {
            ended = readAll(channel[0], channelText);
        }
        if (channel[0] >= 0) {
            close(channel[0]);
        }
        ASSERT_EQ(spawnError, 0) << "cannot start " << kProgram;

        if (!ended) {
            kill(pid, SIGKILL);
        }
        int status = 0;
        ASSERT_TRUE(waitFor(pid, status) && ended)
            << kProgram << " did not end within " << kSecondsAllowed
            << " s: does it wait for input?";
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        signalNumber = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        stdoutText = channel[0] >= 0 ? channelText : contents(out);
        stderrText = contents(err);
    }

    int exitStatus = -1;  // -1 when a signal ended the program
    int signalNumber = 0; // the signal that did, if one did
    std::string stdoutText;
    std::string stderrText;
};

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

class ProgramOutputTest : public ProgramRun {};

TEST_P(ProgramOutputTest, WritesTheTwoLinesAndExitsZero)
{
    EXPECT_EQ(stdoutText, "Before swap ab ==  1, 2\n"
                          "After  swap ab ==  2, 1\n");
    EXPECT_EQ(stderrText, "");
    EXPECT_EQ(exitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramOutputTest,
    testing::Values(
        Case{"NoArguments", {}, "", Stdout::Pipe},
        Case{"ManyArguments",
             {"--help", "-v", "", "3", "4", "-", "--", "a b"},
             "",
             Stdout::Pipe},
        Case{"InputWaiting", {}, "3 4\nq\n", Stdout::Pipe},
        Case{"ToATerminal", {}, "", Stdout::Terminal},
        Case{"AtATerminalAskingForColour",
             {},
             "",
             Stdout::Terminal,
             false,
             Environment::Busy,
             Stdin::Terminal},
        Case{"ToAFile", {}, "", Stdout::File},
        Case{"EmptyEnvironment",
             {},
             "",
             Stdout::Pipe,
             false,
             Environment::Empty},
        Case{
            "BusyEnvironment", {}, "", Stdout::Pipe, false, Environment::Busy}),
    caseName);

class ProgramWriteErrorTest : public ProgramRun {};

TEST_P(ProgramWriteErrorTest, SaysSoOnStderrAndExitsOne)
{
    EXPECT_THAT(stderrText, swap_demo_tests::IsTheWriteErrorLine());
    EXPECT_EQ(exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramWriteErrorTest,
    testing::Values(Case{"StdoutClosed", {}, "", Stdout::Closed},
                    Case{"StdoutFull", {}, "", Stdout::Full},
                    Case{"ReaderGoneSigpipeIgnored",
                         {},
                         "",
                         Stdout::PipeWithoutReader,
                         true}),
    caseName);

class ProgramSigpipeTest : public ProgramRun {};

// As it ends other Unix tools; a shell shows status 128 + 13.
TEST_P(ProgramSigpipeTest, EndsBySigpipeAndSaysNothing)
{
    EXPECT_EQ(signalNumber, SIGPIPE);
    EXPECT_EQ(stderrText, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramSigpipeTest,
                         testing::Values(Case{
                             "ReaderGone", {}, "", Stdout::PipeWithoutReader}),
                         caseName);

} // namespace
