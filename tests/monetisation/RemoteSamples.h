#pragma once
// The shipped sample documents of content/remote, and variants of them that differ in
// one piece of text, for the reader's and the linter's tables.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/ContentDir.h"

namespace zs::samples {

inline std::string Shipped(const std::string& relative) {
    std::ifstream in(ContentPath(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// `text` with its first `from` replaced by `to`; a sample that lost `from` fails the test.
inline std::string Variant(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the sample no longer holds " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace zs::samples
