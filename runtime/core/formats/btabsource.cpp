// The sources of binary table images: memory, and files through the
// platform's descriptors.
#include "btabsource.hpp"

#include "btab.hpp"

#include <platform/crt.hpp>

#include <cstdio>
#include <cstring>

bool KelBinTabMemorySource::read(void* into, std::size_t n)
{
    // Comparing with what is left avoids the overflow that fAt + n could have; fAt does not pass
    // fSize.
    if (n > fSize - fAt)
        return false;
    if (n)
        std::memcpy(into, fData + fAt, n);
    fAt += n;
    return true;
}

bool KelBinTabMemorySource::remaining(std::uint64_t& n) const
{
    n = fSize - fAt;
    return true;
}

bool KelBinTabFileSource::read(void* into, std::size_t n)
{
    // A short read counts as failure, though the descriptor may have moved on.
    return fIO.readData(into, static_cast<long>(n)) == static_cast<long>(n);
}

bool KelBinTabFileSource::remaining(std::uint64_t& n) const
{
    const long length = _filelength(fHandle);
    // Seeking by 0 reports the position without moving it; a descriptor that cannot seek gives -1
    // and so an unknown length.
    const long at = _lseek(fHandle, 0, SEEK_CUR);
    if (length < 0 || at < 0 || at > length)
        return false;
    n = static_cast<std::uint64_t>(length - at);
    return true;
}
