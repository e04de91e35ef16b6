/*
 * Forks and runs a program with its stdin and stdout on two pipes and its stderr in a temporary
 * file, then trades newline-ended lines with it. Write sends a line and ReadLine takes the next
 * one, keeping surplus bytes in buffer_ between calls; Ask pairs the two. Wait closes stdin, reaps
 * the child and resets pid_, which leaves the destructor only the output pipe and the file to
 * clear up.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zs::test {

std::string HeadlessPath() { return std::string(ZS_BINARY_DIR) + "/zs_headless"; }

ChildProcess::ChildProcess(const std::string& exe, const std::vector<std::string>& args) {
    char tmpl[] = "/tmp/zs-child-stderr-XXXXXX";
    int errFd = ::mkstemp(tmpl);
    errPath_ = tmpl;
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::dup2(errFd, 2);
        // Once the pipes are on 0, 1 and 2 the child drops the originals: if it kept toChild[1],
        // it would never see end of input on its own stdin.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], errFd}) ::close(fd);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::close(errFd);
    in_ = toChild[1];
    out_ = fromChild[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Wait();
    if (out_ >= 0) ::close(out_);
    ::unlink(errPath_.c_str());
}

void ChildProcess::Write(const std::string& line) {
    std::string data = line + "\n";
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(in_, data.data() + done, data.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool ChildProcess::ReadLine(std::string& line) {
    // One read may bring half a line or several, so the buffer is searched before each read: with
    // "a\nb" held, the call gives "a" and leaves "b".
    for (;;) {
        std::size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        char buf[4096];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::Ask(const std::string& line) {
    Write(line);
    std::string reply;
    EXPECT_TRUE(ReadLine(reply)) << "no reply to " << line << "; stderr: " << Stderr();
    return reply;
}

int ChildProcess::Wait() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal gives 128 plus its number: SIGKILL, 9, comes back as 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ChildProcess::Kill(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
    return Wait();
}

std::string ChildProcess::Stderr() const {
    std::ifstream in(errPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zs::test
