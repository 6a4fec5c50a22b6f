// The line model the workspace and the make projects share: a file held as
// its lines, found by their prefixes, and read as the IDE's platform reads a
// text file, where only a CR LF pair (or a line feed) ends a line.
#pragma once

#include <string.hpp>
#include <typedarray.hpp>

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace kel::textlines {

inline bool startsWith(const KelString& line, const char* prefix)
{
    return std::strncmp(static_cast<const char*>(line), prefix, std::strlen(prefix)) == 0;
}

inline KelString& lineAt(KelPrimitiveArray<KelString>& lines, long i)
{
    return *static_cast<KelString*>(lines.getElementPtr(i));
}

// The first line from `from` on that begins with the prefix, or -1.
inline long findLine(KelPrimitiveArray<KelString>& lines, const char* prefix, long from = 0)
{
    for (long i = from < 0 ? 0 : from; i < lines.length(); ++i) {
        if (startsWith(lineAt(lines, i), prefix))
            return i;
    }
    return -1;
}

// One line up to the next line feed, whatever its length; false once the
// input has nothing left, so the empty piece after the last line end is no
// line. The CR of a CR LF is no part of the line; any other CR is kept, the
// one just before the end of the input too: with no line feed after it, it
// ends nothing, and dropping it would lose a byte of the developer's file.
inline bool readLine(std::istream& in, KelString& line)
{
    std::string text;
    if (!std::getline(in, text))
        return false;
    if (!in.eof() && !text.empty() && text.back() == '\r')
        text.pop_back();
    line = KelString(text.c_str());
    return true;
}

// The line and its CR LF, as the IDE's platform writes a text file.
inline void writeLine(std::ostream& out, const KelString& line)
{
    out.write(static_cast<const char*>(line), line.length());
    out << "\r\n";
}

} // namespace kel::textlines
