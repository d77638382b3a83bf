// Excerpts of outside text for messages.
#include "engine/text_excerpt.h"

namespace engine {

std::string excerpt(std::string_view text, std::size_t longest) {
    std::string out;
    for (unsigned char c : text.substr(0, longest)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    if (text.size() > longest) out += "...";
    return out;
}

}  // namespace engine
