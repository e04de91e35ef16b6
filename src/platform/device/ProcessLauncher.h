#pragma once
// Starts a program from an argument list (posix_spawnp: looked up on PATH, no shell), and
// reaps the children it started so none lingers as a zombie process.

#include <string>
#include <sys/types.h>
#include <vector>

namespace zs {

class ProcessLauncher {
public:
    ~ProcessLauncher();
    /// argv[0] is the program. False with the reason when it cannot be started.
    bool Start(const std::vector<std::string>& argv, std::string& error);
    /// Collects children that have ended; returns how many are still running.
    std::size_t Reap();

private:
    std::vector<pid_t> children_;
};

}  // namespace zs
