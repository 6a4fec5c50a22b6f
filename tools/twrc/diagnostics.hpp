// Positions in resource scripts, and the errors and warnings twrc reports on
// them as "file:line: message".
#pragma once

#include <stdexcept>
#include <string>

namespace twrc {

struct Position {
    const std::string* file { nullptr };
    int line { 0 };

    std::string text() const;
};

class Error : public std::runtime_error {
public:
    Error(const Position& position, const std::string& message);

    const Position& position() const { return fPosition; }

private:
    Position fPosition;
};

[[noreturn]] void fail(const Position& position, const std::string& message);
void warn(const Position& position, const std::string& message);

} // namespace twrc
