// The refusal of a generation, and the CR LF file stream of the scripts.
#include "codegen/genrefusal.hpp"

#include <cstring>

BOOL KelGenerationRefusal::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return FALSE;
    std::strncpy(buffer, fText.c_str(), maxLength - 1);
    buffer[maxLength - 1] = '\0';
    return TRUE;
}

void KelGenerationRefusal::raise(const std::string& text)
{
    throw new KelGenerationRefusal(text);
}

KelCrLfFile::KelCrLfFile(const std::string& diskPath) : std::ostream(nullptr)
{
    rdbuf(&fBuffer);
    if (!fBuffer.fFile.open(diskPath, std::ios::out | std::ios::binary | std::ios::trunc))
        setstate(std::ios::failbit);
}

KelCrLfFile::~KelCrLfFile()
{
    fBuffer.fFile.close();
}

bool KelCrLfFile::close()
{
    flush();
    if (!fBuffer.fFile.close())
        setstate(std::ios::failbit);
    return good();
}

KelCrLfFile::Buffer::int_type KelCrLfFile::Buffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    // A writer that already ends its lines in CR LF keeps them as they are.
    if (c == '\n' && !fAfterCr && traits_type::eq_int_type(fFile.sputc('\r'), traits_type::eof()))
        return traits_type::eof();
    fAfterCr = c == '\r';
    return fFile.sputc(traits_type::to_char_type(c));
}

int KelCrLfFile::Buffer::sync()
{
    return fFile.pubsync();
}
