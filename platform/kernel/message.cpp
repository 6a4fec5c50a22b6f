// Message formatting: the insert syntax of the system's messages ("%1!s!"),
// filled from an argument array or a va_list, into the caller's buffer or a
// block of its own. A printf conversion between exclamation marks is checked
// against a short list before it reaches snprintf, so a message text can never
// make the formatter read or write anything but its one argument.
#include "error.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// fillInserts reads at most two digits, so no insert number exceeds this.
constexpr DWORD kMaxInsert = 99;

// The words the inserts take, by insert number (from 1).
class Arguments {
public:
    // A null array counts as empty whatever count is passed, so each lookup reports a missing
    // argument.
    Arguments(const DWORD_PTR* words, DWORD count) : fWords(words), fCount(words ? count : 0) { }
    explicit Arguments(va_list* list) : fList(list) { }

    std::optional<DWORD_PTR> word(DWORD number) const
    {
        if (fList) {
            // Every argument is one word, so the n-th is n steps into a copy.
            va_list walk;
            // Walking a copy leaves the caller's list at its first argument, so "%2 %1" and a
            // repeated "%1" both find their words.
            va_copy(walk, *fList);
            DWORD_PTR value = 0;
            for (DWORD i = 0; i < number; ++i)
                value = va_arg(walk, DWORD_PTR);
            va_end(walk);
            return value;
        }
        if (number > fCount)
            return std::nullopt;
        // The number is at least 1 here, since fillInserts ends the text at "%0" before it looks
        // anything up; a 0 would wrap round in the subtraction.
        return fWords[number - 1];
    }

private:
    const DWORD_PTR* fWords { nullptr };
    DWORD fCount { 0 };
    va_list* fList { nullptr };
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A conversion the formatter accepts: flags, a width and a precision of at
// most four digits, the h, hh or l size, and one of the listed letters.
bool isAcceptedConversion(const std::string& spec)
{
    std::size_t i = 0;
    while (i < spec.size() && std::strchr("-+ #0", spec[i]))
        ++i;
    auto digits = [&] {
        std::size_t start = i;
        while (i < spec.size() && isDigit(spec[i]))
            ++i;
        // An empty run passes too, since width and precision are optional. A "*" is no digit and
        // fails further on; in snprintf it would take a second argument that print does not pass.
        return i - start <= 4;
    };
    if (!digits())
        return false;
    if (i < spec.size() && spec[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    bool sized = false;
    // "hh" has to be tried before "h", or its second letter would be taken for the conversion.
    if (spec.compare(i, 2, "hh") == 0) {
        i += 2;
        sized = true;
    } else if (i < spec.size() && (spec[i] == 'h' || spec[i] == 'l')) {
        ++i;
        sized = true;
    }
    // Exactly one character must be left. This refuses an empty spec, "5.2" with no letter, and
    // "ll", whose second "l" is followed by the real conversion.
    if (i + 1 != spec.size())
        return false;
    char conversion = spec[i];
    // With "l" these two would read wide characters, while print passes a char pointer or an int.
    if (conversion == 's' || conversion == 'c')
        return !sized;
    return std::strchr("diouxX", conversion) != nullptr;
}

bool appendInsert(std::string& out, const std::string& spec, DWORD_PTR word)
{
    if (!isAcceptedConversion(spec))
        return false;
    const std::string format = "%" + spec;
    char conversion = spec.back();
    auto print = [&](auto value) {
        // The first call only measures. For "05d" and 42 it gives 5, so the string grows by 6 to
        // hold the terminator snprintf writes, then is cut back by 1.
        int length = std::snprintf(nullptr, 0, format.c_str(), value);
        if (length < 0)
            return false;
        std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(length) + 1);
        std::snprintf(&out[start], static_cast<std::size_t>(length) + 1, format.c_str(), value);
        out.resize(start + static_cast<std::size_t>(length));
        return true;
    };
    if (conversion == 's') {
        const char* text = reinterpret_cast<const char*>(word);
        return print(text ? text : "(null)");
    }
    bool isLong = spec.find('l') != std::string::npos;
    bool isSigned = conversion == 'd' || conversion == 'i' || conversion == 'c';
    // The word is cast to the type the conversion reads from the variable arguments. The h and hh
    // sizes need no case of their own, because such values are passed as int anyway.
    if (isSigned)
        return isLong ? print(static_cast<long>(word)) : print(static_cast<int>(word));
    return isLong ? print(static_cast<unsigned long>(word)) : print(static_cast<unsigned>(word));
}

// Fills the inserts of `text`; false on a bad insert or a missing argument.
bool fillInserts(const char* text, const Arguments& arguments, std::string& out)
{
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        char next = p[1];
        if (next == '\0') {
            out += '%';
            return true;
        }
        // "%0" ends the message: whatever follows it in the text is dropped, and the result still
        // counts as success.
        if (next == '0')
            return true;
        ++p;
        if (!isDigit(next)) {
            // Any other character stands for itself, so "%%" gives "%" and "%!" gives "!".
            out += next == 'n' ? '\n' : next;
            continue;
        }
        DWORD number = static_cast<DWORD>(next - '0');
        // A third digit is plain text: "%123" is insert 12 followed by "3".
        if (isDigit(p[1])) {
            number = number * 10 + static_cast<DWORD>(p[1] - '0');
            ++p;
        }
        std::string spec = "s";
        if (p[1] == '!') {
            const char* close = std::strchr(p + 2, '!');
            if (!close)
                return false;
            spec.assign(p + 2, close);
            // For "%1!05d!" the spec is "05d"; p stops on the closing mark and the loop's own step
            // passes it.
            p = close;
        }
        std::optional<DWORD_PTR> word = arguments.word(number);
        if (!word || !appendInsert(out, spec, *word))
            return false;
    }
    return true;
}

DWORD fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

DWORD formatMessage(DWORD flags, LPCVOID source, DWORD messageId, LPSTR buffer, DWORD size,
                    const Arguments& arguments)
{
    const char* text = nullptr;
    // The string wins when both source flags are set, and a null string then fails without trying
    // the system's texts.
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        text = static_cast<const char*>(source);
        if (!text)
            return fail(ERROR_INVALID_PARAMETER);
    } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        text = tw::kernel::errorText(messageId);
        if (!text)
            return fail(ERROR_MR_MID_NOT_FOUND);
    } else {
        return fail(ERROR_INVALID_PARAMETER);
    }

    // The whole text is built before the output is touched, so a bad insert leaves the caller's
    // buffer as it was.
    std::string out;
    if (flags & FORMAT_MESSAGE_IGNORE_INSERTS)
        out = text;
    else if (!fillInserts(text, arguments, out))
        return fail(ERROR_INVALID_PARAMETER);

    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // With this flag the buffer parameter is really the address of a pointer that receives the
        // block.
        auto* target = reinterpret_cast<char**>(buffer);
        if (!target)
            return fail(ERROR_INVALID_PARAMETER);
        // Here size is a minimum for the block, not a limit. The block comes from calloc because
        // LocalFree hands it to free.
        std::size_t blockSize = std::max<std::size_t>(out.size() + 1, size);
        auto* block = static_cast<char*>(std::calloc(blockSize, 1));
        if (!block)
            return fail(ERROR_NOT_ENOUGH_MEMORY);
        std::memcpy(block, out.c_str(), out.size() + 1);
        *target = block;
    } else {
        // The size includes the terminator: a text of 5 characters needs 6. A buffer too small
        // gets an empty string instead of a cut text.
        if (!buffer || out.size() + 1 > size) {
            if (buffer && size > 0)
                buffer[0] = '\0';
            return fail(ERROR_INSUFFICIENT_BUFFER);
        }
        std::memcpy(buffer, out.c_str(), out.size() + 1);
    }
    // An empty text returns 0 just as a failure does; the cleared last error tells the two apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(out.size());
}

} // namespace

DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPSTR buffer, DWORD size,
                    va_list* arguments)
{
    // With this flag the pointer is an array of words, not a va_list. Its length is not passed, so
    // the caller must supply a word for each insert number the text uses.
    if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY)
        return formatMessage(flags, source, messageId, buffer, size,
                             Arguments(reinterpret_cast<const DWORD_PTR*>(arguments), kMaxInsert));
    // Without arguments a text still formats if it has no numbered inserts or they are ignored;
    // otherwise the call fails with ERROR_INVALID_PARAMETER.
    if (!arguments)
        return formatMessage(flags, source, messageId, buffer, size, Arguments(nullptr, 0));
    return formatMessage(flags, source, messageId, buffer, size, Arguments(arguments));
}

DWORD twFormatMessageArray(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPSTR buffer,
                           DWORD size, const DWORD_PTR* arguments, DWORD argumentCount)
{
    // The count is known here, so an insert beyond it fails the call instead of reading past the
    // array.
    return formatMessage(flags, source, messageId, buffer, size,
                         Arguments(arguments, argumentCount));
}

HLOCAL LocalFree(HLOCAL block)
{
    std::free(block);
    return nullptr;
}
