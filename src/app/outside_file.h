// Files named on the command line are outside input: they are read whole, up to a size, and only
// when they are regular files, without ever waiting on one (a FIFO or a device is refused at once).
#pragma once

#include <cstddef>
#include <string>

namespace app {

// Reads `path` into `text`; returns why it cannot be read ("it is not a regular file", "it is
// larger than 64 MiB", the system's reason), or "" when it was.
std::string readOutsideFile(const std::string& path, std::size_t largest, std::string& text);

// Opens `path` for writing afresh (created, or emptied) when it is or can be a regular file;
// returns the descriptor, or -1 with `why` set. Never waits on a FIFO.
int createOutsideFile(const std::string& path, std::string& why);

}  // namespace app
