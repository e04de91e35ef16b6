#pragma once
// A private X server (Xvfb) for window tests: started on a free display, stopped with the
// object. Mesa's software renderer gives it OpenGL.

#include <string>

namespace zs::test {

class XServer {
public:
    /// Starts Xvfb with one screen of that size; check ok() or why().
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return !display_.empty(); }
    /// ":N" once started.
    const std::string& display() const { return display_; }
    const std::string& why() const { return why_; }

private:
    int pid_ = -1;
    std::string display_;
    std::string why_;
};

}  // namespace zs::test
