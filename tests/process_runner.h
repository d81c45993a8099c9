// A program run as a child process for the tests: started with its standard
// streams redirected, then read to the end of its output and waited for.
// Start hands the caller the child and the test's ends of its pipes; Finish
// closes every one of those still open and reaps the child, so each started
// child is finished exactly once.
#ifndef SUDOKU_TESTS_PROCESS_RUNNER_H
#define SUDOKU_TESTS_PROCESS_RUNNER_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace test_process {

// Where the child's standard output goes.
enum class Output { Collected, FullDevice, Closed, ClosedAfterFirstLine };

// A child that ran to its end: its wait status and what it wrote.
struct Finished {
    int status;
    std::string out;
    std::string err;
};

// A running child: its process (-1 if it could not start), how its output is
// taken, the test's ends of its pipes (-1 for none), and, once EndsWithin has
// reaped it, its wait status.
struct Child {
    pid_t pid;
    Output output;
    int input;
    int out;
    int err;
    bool reaped = false;
    int waitStatus = -1;
};

// The exit status, or -1 with a failure when the process did not exit.
inline int ExitStatus(const Finished& finished)
{
    if (!WIFEXITED(finished.status)) {
        ADD_FAILURE() << "did not exit: status " << finished.status << "\n" << finished.err;
        return -1;
    }
    return WEXITSTATUS(finished.status);
}

// Starts program (a path, or a name looked up on PATH) with arguments (after
// its own name), no shell involved, SIGPIPE, SIGINT and SIGTERM at their
// defaults (a test run in the background of a shell has SIGINT ignored). Standard input is
// read from the file inputPath or, when inputPath is empty, from a pipe the
// test writes to (Child::input); standard error always goes to a pipe, and
// standard output as output says. Failures to start are reported as test
// failures and give a child with pid -1. The result must be passed to Finish.
inline Child Start(const std::string& programName, const std::vector<std::string>& arguments,
                   const std::string& inputPath, Output output)
{
    int inPipe[2];
    int outPipe[2];
    int errPipe[2];
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed: " << errno;
        return {-1, output, -1, -1, -1, false, -1};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inputPath.empty()) {
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    }
    switch (output) {
        case Output::Collected:
        case Output::ClosedAfterFirstLine:
            posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
            break;
        case Output::FullDevice:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case Output::Closed:
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::string program = programName;
    std::vector<std::string> argumentStorage = arguments;
    std::vector<char*> argv = {&program[0]};
    for (std::string& argument : argumentStorage) {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);

    Child child{-1, output, inPipe[1], outPipe[0], errPipe[0], false, -1};
    const int spawnError = posix_spawnp(&child.pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (!inputPath.empty()) {
        close(child.input);
        child.input = -1;
    }
    if (spawnError != 0) {
        ADD_FAILURE() << "posix_spawn failed: " << spawnError;
        child.pid = -1;
    }
    return child;
}

// Closes the child's input, reads its standard output (closing it after the
// first line for Output::ClosedAfterFirstLine) and standard error to their
// ends, closes the pipes and waits for the child. Requires a child from Start
// not finished before; a caller that keeps the input open sets Child::input
// to -1 first and closes it itself.
inline Finished Finish(Child& child)
{
    Finished finished{-1, "", ""};
    if (child.input >= 0) {
        close(child.input);
        child.input = -1;
    }
    pollfd streams[2] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
    std::string* texts[2] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0 && child.pid > 0) {
        if (poll(streams, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            ADD_FAILURE() << "poll failed: " << errno;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (streams[k].fd < 0 || streams[k].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(streams[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[k]->append(buffer, static_cast<std::size_t>(got));
            }
            const bool closeEarly =
                k == 0 && child.output == Output::ClosedAfterFirstLine && finished.out.find('\n') != std::string::npos;
            if (got == 0 || (got < 0 && errno != EINTR) || closeEarly) {
                close(streams[k].fd);
                streams[k].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& stream : streams) {
        if (stream.fd >= 0) {
            close(stream.fd);
        }
    }
    child.out = -1;
    child.err = -1;
    if (child.reaped) {
        finished.status = child.waitStatus;
        return finished;
    }
    while (child.pid > 0 && waitpid(child.pid, &finished.status, 0) < 0 && errno == EINTR) {
    }
    return finished;
}

// Waits up to bound for the child to end without reading its output (a bound
// on a wait that must end, not a measure of speed). Returns true when it
// ended, its wait status kept for Finish; false, with a test failure, after
// killing it.
inline bool EndsWithin(Child& child, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const pid_t ended = waitpid(child.pid, &child.waitStatus, WNOHANG);
        if (ended == child.pid) {
            child.reaped = true;
            return true;
        }
        if (ended < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid failed: " << errno;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "the child did not end within " << bound.count() << " ms";
            kill(child.pid, SIGKILL);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Starts program and finishes it; see Start and Finish.
inline Finished Run(const std::string& program, const std::vector<std::string>& arguments, const std::string& inputPath,
                    Output output)
{
    Child child = Start(program, arguments, inputPath, output);
    return Finish(child);
}

// Runs program with arguments and then a file holding input, written for the
// run in the temporary directory and removed after it.
inline Finished RunOnInput(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& input)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sudoku-tool-input-" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(path) << input;
    std::vector<std::string> withFile = arguments;
    withFile.push_back(path);
    Finished finished = Run(program, withFile, "/dev/null", Output::Collected);
    std::filesystem::remove(path);
    return finished;
}

}  // namespace test_process

#endif
