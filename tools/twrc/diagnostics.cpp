// Reporting of errors (thrown, ending the compilation) and warnings (written to
// standard error at once).
#include "diagnostics.hpp"

#include <iostream>

namespace twrc {

std::string Position::text() const
{
    std::string where = file ? *file : std::string("twrc");
    if (line > 0)
        where += ":" + std::to_string(line);
    return where;
}

Error::Error(const Position& position, const std::string& message)
    : std::runtime_error(position.text() + ": " + message)
    , fPosition(position)
{
}

void fail(const Position& position, const std::string& message)
{
    throw Error(position, message);
}

void warn(const Position& position, const std::string& message)
{
    std::cerr << position.text() << ": warning: " << message << '\n';
}

} // namespace twrc
