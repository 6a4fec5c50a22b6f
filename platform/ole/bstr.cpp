// BSTR allocation: a 32-bit byte length, the characters and a 0 character in
// one block, handed out as a pointer to the first character, so that code
// written for the original platform can read the length just before the text.
#include <platform/ole.hpp>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> gLiveBStrings { 0 };

constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// The byte length must fit the 32-bit prefix and the block the address space.
constexpr UINT kMaxLength = (0x7FFFFFF0u - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR);

std::uint32_t* prefixOf(BSTR bstr)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(bstr) - kPrefix);
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    if (length > kMaxLength)
        return nullptr;
    std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    std::uint32_t byteLength = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteLength, kPrefix);
    BSTR bstr = reinterpret_cast<BSTR>(block + kPrefix);
    if (text)
        std::memcpy(bstr, text, bytes);
    else
        std::memset(bstr, 0, bytes);
    bstr[length] = 0;
    ++gLiveBStrings;
    return bstr;
}

BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length)
{
    if (length > kMaxLength * sizeof(OLECHAR))
        return nullptr;
    char* block = static_cast<char*>(std::malloc(kPrefix + length + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    std::uint32_t byteLength = length;
    std::memcpy(block, &byteLength, kPrefix);
    char* text = block + kPrefix;
    if (bytes)
        std::memcpy(text, bytes, length);
    else
        std::memset(text, 0, length);
    std::memset(text + length, 0, sizeof(OLECHAR));
    ++gLiveBStrings;
    return reinterpret_cast<BSTR>(text);
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

INT SysReAllocString(BSTR* bstr, const OLECHAR* text)
{
    if (!bstr)
        return FALSE;
    // Allocate before freeing: the new text may be part of the old string.
    BSTR fresh = nullptr;
    if (text) {
        fresh = SysAllocString(text);
        if (!fresh)
            return FALSE;
    }
    SysFreeString(*bstr);
    *bstr = fresh;
    return TRUE;
}

UINT SysStringLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    std::uint32_t byteLength;
    std::memcpy(&byteLength, prefixOf(bstr), kPrefix);
    return byteLength / sizeof(OLECHAR);
}

UINT SysStringByteLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    std::uint32_t byteLength;
    std::memcpy(&byteLength, prefixOf(bstr), kPrefix);
    return byteLength;
}

void SysFreeString(BSTR bstr)
{
    if (!bstr)
        return;
    --gLiveBStrings;
    std::free(prefixOf(bstr));
}

long twLiveBStrings()
{
    return gLiveBStrings.load();
}
