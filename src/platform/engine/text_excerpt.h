// A short, printable piece of outside text for a message: a line of a file or a script word may be
// megabytes long or hold control characters, and a message quotes no more than its start.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The first `longest` characters, each one outside printable ASCII shown as '?', and "..." when
// there was more.
std::string excerpt(std::string_view text, std::size_t longest = 40);

}  // namespace engine
