// Fuzz target of message inserts. Message texts come from any resource
// module: filled from the arguments actually passed they either stay within
// them or become the error's text. The first byte picks the form (a message
// with inserts, or a printf format of a string table, rewritten into inserts
// first) and how many of the arguments are passed; the rest is the text.
#include "values/messageinserts.hpp"
#include "string.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Never read: a pointer other than a text shows as a number.
const void* const kHandle = reinterpret_cast<const void*>(std::uintptr_t { 0x1234 });

void fill(KelString& s, const char* message, int passed)
{
    switch (passed) {
    case 0: s.formatMessage(message); break;
    case 1: s.formatMessage(message, "one"); break;
    case 2: s.formatMessage(message, "one", 2); break;
    case 3: s.formatMessage(message, "one", 2, kHandle); break;
    case 4: s.formatMessage(message, "one", 2, kHandle, -4); break;
    default: s.formatMessage(message, "one", 2, kHandle, -4, nullptr); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool printfFormat = data[0] & 1;
    const int passed = (data[0] >> 1) % 6;
    std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
    if (printfFormat) {
        std::string rewritten;
        if (!kelInsertsFromPrintfFormat(message.c_str(), rewritten))
            return 0;
        message = rewritten;
    }
    KelString s("before");
    try {
        fill(s, message.c_str(), passed);
    } catch (const KelString&) {
        // A text longer than a string holds is refused with a thrown string.
    }
    return 0;
}
