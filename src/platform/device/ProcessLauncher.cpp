/*
 * Spawns programs without waiting for them and keeps their process ids, which Reap polls at each
 * Start and at destruction.
 */
#include "platform/device/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace zs {

ProcessLauncher::~ProcessLauncher() { Reap(); }

bool ProcessLauncher::Start(const std::vector<std::string>& argv, std::string& error) {
    Reap();
    if (argv.empty()) {
        error = "no program given";
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp needs the argument array to end in a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // The error number is the return value, so strerror takes rc rather than errno.
    if (rc != 0) {
        error = argv[0] + " cannot be started: " + std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

std::size_t ProcessLauncher::Reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t p) {
                                       int status = 0;
                                       // WNOHANG makes waitpid return 0 for a child still running;
                                       // its id is kept. An ended child, or an error, drops it.
                                       return waitpid(p, &status, WNOHANG) != 0;
                                   }),
                    children_.end());
    return children_.size();
}

}  // namespace zs
