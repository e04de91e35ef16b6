#pragma once
// The current UTC time as a compact stamp for file names ("20270103T065900Z"): sorts by time
// and is safe in any file system.

#include <string>

namespace zs {

std::string UtcStamp();

}  // namespace zs
