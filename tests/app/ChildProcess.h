#pragma once
// Runs an executable of the build with pipes on its stdin and stdout (stderr to a file),
// so a test talks to it as a tool would.

#include <string>
#include <vector>

namespace zs::test {

class ChildProcess {
public:
    ChildProcess(const std::string& exe, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Write(const std::string& line);  // adds the newline
    /// The next stdout line; false at end of output.
    bool ReadLine(std::string& line);
    /// One request, one reply.
    std::string Ask(const std::string& line);
    /// Closes stdin and waits; the exit code.
    int Wait();
    /// Sends `signal` and waits; the exit code as Wait gives it (128 + the signal).
    int Kill(int signal);
    std::string Stderr() const;

private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::string errPath_;
};

std::string HeadlessPath();

}  // namespace zs::test
