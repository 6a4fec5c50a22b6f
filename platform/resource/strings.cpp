// LoadString on the string tables of a module. A table is stored as the
// original stores it, in RT_STRING blocks of 16 counted wide strings, so that a
// search for the module that holds a string (FindResource on the block) and the
// reading of the string agree.
#include <platform/codepage.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kStringsPerBlock = 16;

WORD readWord(const BYTE* at)
{
    return static_cast<WORD>(at[0] | (at[1] << 8));
}

// The string at `index` of a block, or false when the block is too short to
// hold it (a damaged block is read as far as it goes, never past its end).
bool stringInBlock(const BYTE* data, DWORD size, int index, std::u16string& text)
{
    DWORD offset = 0;
    for (int i = 0;; ++i) {
        if (offset + 2 > size)
            return false;
        const DWORD length = readWord(data + offset);
        offset += 2;
        if (offset + 2 * length > size)
            return false;
        if (i == index) {
            text.resize(length);
            for (DWORD c = 0; c < length; ++c)
                text[c] = static_cast<char16_t>(readWord(data + offset + 2 * c));
            return true;
        }
        offset += 2 * length;
    }
}

} // namespace

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size < 1)
        return 0;
    buffer[0] = '\0';
    const WORD number = LOWORD(id);
    HRSRC block = FindResource(module, MAKEINTRESOURCE(number / kStringsPerBlock + 1), RT_STRING);
    if (!block)
        return 0;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, block)));
    std::u16string wide;
    if (!data || !stringInBlock(data, SizeofResource(module, block), number % kStringsPerBlock, wide))
        return 0;
    const std::string text = twAnsiFromWide(wide);
    const int copied = static_cast<int>(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return copied;
}
