/*
 * Keeps an Xvfb process running for as long as the object lives. The constructor forks it and
 * reads the display number it reports over a pipe. That number becomes display_, which ok() tests;
 * every early return leaves it empty and puts the reason in why_. The destructor stops the child
 * and waits for it.
 */
#include "app/XServer.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zs::test {

XServer::XServer(int width, int height) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        why_ = "Xvfb is not installed (scripts/setup.sh installs it)";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // -displayfd: the server picks a free display and writes its number to the pipe.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 15000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    // pid_ stays -1 when nothing was forked, and kill with -1 would signal every process it may
    // reach.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

}  // namespace zs::test
