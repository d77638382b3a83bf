// ContentError: the one error a content file raises, naming the file, the place in it and what is
// wrong, so that a fault in the data reads the same whichever file it is in.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::content {

class ContentError : public std::runtime_error {
public:
    // `place` is a path in the file (`streets[3].lanes`), a line and column, or empty when the
    // fault is the file as a whole (it cannot be read).
    ContentError(std::string file, std::string place, std::string problem);

    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, place_, problem_;
};

}  // namespace engine::content
