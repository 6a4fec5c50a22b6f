// CFile over a descriptor, and CArchive's buffer and plain values.
#include <platform/afx_file.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// --- CFile

CFile::~CFile()
{
    // Abort rather than Close, because Close can throw and a destructor must not; an error from
    // the last close is dropped here.
    Abort();
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    // A descriptor still held from an earlier Open is released first, so the object ends up closed
    // even when this Open fails.
    Abort();
    if (!fileName) {
        if (error)
            *error = CFileException(CFileException::badPath, -1, nullptr);
        return FALSE;
    }
    int flags = O_CLOEXEC;
    // Only the low two bits choose the access. Any value other than modeWrite and modeReadWrite
    // opens for reading.
    switch (openFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    // modeNoTruncate counts only together with modeCreate: modeCreate alone empties an existing
    // file, both together keep its contents, and without modeCreate a file that does not exist is
    // an error.
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int fd;
    do {
        fd = open(fileName, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    struct stat info;
    // POSIX lets a directory be opened for reading, so it has to be turned away here. errno is set
    // after close(), which may change it, and the block below builds the exception from it.
    if (fd >= 0 && (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
        close(fd);
        fd = -1;
        errno = EISDIR;
    }
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::ErrnoToException(errno), errno, fileName);
        return FALSE;
    }
    m_hFile = fd;
    m_strFileName = fileName;
    return TRUE;
}

// Loops over short reads and interrupted calls until `count` bytes are there or the file ends. A
// result below `count` therefore means end of file, which CArchive relies on; an error throws
// instead.
UINT CFile::Read(void* buffer, UINT count)
{
    if (m_hFile < 0)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName.c_str());
    auto* at = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t got = read(m_hFile, at + done, count - done);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowErrno(errno, m_strFileName.c_str());
        }
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_hFile < 0)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName.c_str());
    const auto* at = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t put = write(m_hFile, at + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes makes no progress and would repeat the loop for ever, so it is
        // reported as a full disk. errno is not set in that case.
        if (put <= 0)
            CFileException::ThrowErrno(put == 0 ? ENOSPC : errno, m_strFileName.c_str());
        done += static_cast<UINT>(put);
    }
}

ULONGLONG CFile::GetLength() const
{
    struct stat info;
    if (m_hFile < 0 || fstat(m_hFile, &info) != 0)
        return 0;
    return static_cast<ULONGLONG>(info.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile < 0)
        return 0;
    off_t at = lseek(m_hFile, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<ULONGLONG>(at);
}

void CFile::Close()
{
    if (m_hFile < 0)
        return;
    // The member is cleared before close(), so that when this throws the object is already closed
    // and the destructor does not close the same number again, which another file may have by
    // then.
    int fd = m_hFile;
    m_hFile = -1;
    if (close(fd) != 0 && errno != EINTR)
        CFileException::ThrowErrno(errno, m_strFileName.c_str());
}

void CFile::Abort()
{
    if (m_hFile >= 0)
        close(m_hFile);
    m_hFile = -1;
}

// --- CArchiveException

CArchiveException::CArchiveException(int cause, const char* fileName)
    : m_cause(cause), m_strFileName(fileName ? fileName : "")
{
}

// The texts are indexed by the cause, so their order must follow the enumeration from `none` to
// `badSchema`. Causes outside that range get the generic text.
BOOL CArchiveException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    static const char* const kTexts[] = {
        "No error occurred.",
        "An unexpected error occurred while reading or writing %s.",
        "An attempt was made to write to %s, which is being read.",
        "The end of %s was reached before the value was read.",
        "An attempt was made to read from %s, which is being written.",
        "%s has an invalid format.",
        "%s contains an unexpected object.",
        "%s contains an object of an unknown version.",
    };
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return FALSE;
    int cause = m_cause >= none && m_cause <= badSchema ? m_cause : generic;
    std::string file = m_strFileName.empty() ? "the archive" : "'" + m_strFileName + "'";
    std::snprintf(buffer, maxLength, kTexts[cause], file.c_str());
    // Only a text that starts with the substitute name changes: "the archive has an invalid
    // format." gets a capital T, while one that starts with a quoted file name begins with the
    // quote and stays.
    if (buffer[0] >= 'a' && buffer[0] <= 'z')
        buffer[0] = static_cast<char>(buffer[0] - 'a' + 'A');
    return TRUE;
}

// Thrown as a pointer to a heap object, so a handler catches CArchiveException* and is responsible
// for deleting it.
void AfxThrowArchiveException(int cause, const char* fileName)
{
    throw new CArchiveException(cause, fileName);
}

// --- CArchive

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_pFile(file), m_nMode(mode), m_buffer(static_cast<std::size_t>(std::max(bufferSize, 128)))
{
}

CArchive::~CArchive() = default;

ULONGLONG CArchive::GetBytesLeft() const
{
    if (!IsLoading())
        return 0;
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    // The file's position is ahead of the reader by what lies unread in the buffer. With a 300
    // byte file and a 128 byte buffer, after 10 bytes read: 300 - 128 = 172 in the file, plus 128
    // - 10 = 118 buffered, makes 290.
    return (length > position ? length - position : 0) + (m_nEnd - m_nCurrent);
}

void CArchive::fill()
{
    m_nCurrent = 0;
    m_nEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!IsLoading() || m_bClosed)
        AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath().c_str());
    auto* at = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_nCurrent == m_nEnd) {
            // A large read goes straight to the file.
            if (count - done >= m_buffer.size())
                return done + m_pFile->Read(at + done, count - done);
            fill();
            if (m_nEnd == 0)
                break;
        }
        std::size_t n = std::min<std::size_t>(count - done, m_nEnd - m_nCurrent);
        std::memcpy(at + done, m_buffer.data() + m_nCurrent, n);
        m_nCurrent += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

// For values of fixed size, where a short read can only mean a cut off file. Read itself returns
// the short count and leaves the decision to its caller.
void CArchive::readExactly(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath().c_str());
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (!IsStoring() || m_bClosed)
        AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath().c_str());
    const auto* at = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // Flushed only when more bytes arrive, so a buffer that is exactly full waits for the next
        // Write, Flush or Close.
        if (m_nCurrent == m_buffer.size())
            Flush();
        std::size_t n = std::min<std::size_t>(count, m_buffer.size() - m_nCurrent);
        std::memcpy(m_buffer.data() + m_nCurrent, at, n);
        m_nCurrent += n;
        at += n;
        count -= static_cast<UINT>(n);
    }
}

void CArchive::Flush()
{
    if (IsStoring() && m_nCurrent > 0) {
        std::size_t n = m_nCurrent;
        // Reset before the write, so that if the file throws, a later Flush or Close does not
        // write the same bytes a second time.
        m_nCurrent = 0;
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
    }
}

// The last buffered bytes reach the file here. The CFile stays open, as it belongs to the caller,
// and a second call does nothing.
void CArchive::Close()
{
    if (m_bClosed)
        return;
    Flush();
    m_bClosed = true;
}

// Unlike Close, drops what is buffered without writing it, and so does not touch the file.
void CArchive::Abort()
{
    m_nCurrent = 0;
    m_nEnd = 0;
    m_bClosed = true;
}

std::uint32_t CArchive::readWord()
{
    BYTE bytes[4];
    readExactly(bytes, 4);
    // Least significant byte first on every host: 78 56 34 12 gives 0x12345678. The casts come
    // before the shifts because a byte of 0x80 or more shifted by 24 would not fit an int.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void CArchive::writeWord(std::uint32_t value)
{
    const BYTE bytes[4] = { static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                            static_cast<BYTE>(value >> 24) };
    Write(bytes, 4);
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    const BYTE bytes[2] = { static_cast<BYTE>(value), static_cast<BYTE>(value >> 8) };
    Write(bytes, 2);
    return *this;
}

CArchive& CArchive::operator<<(int value)
{
    writeWord(static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(LONG value)
{
    // Always four bytes in the archive, even where LONG is wider; higher bits are cut off.
    writeWord(static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    writeWord(static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(UINT value)
{
    writeWord(static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    readExactly(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE bytes[2];
    readExactly(bytes, 2);
    value = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    value = static_cast<int>(static_cast<std::int32_t>(readWord()));
    return *this;
}

CArchive& CArchive::operator>>(LONG& value)
{
    // By way of the signed 32 bit type, so that a wider LONG gets the sign: FF FF FF FF reads as
    // -1, not 4294967295.
    value = static_cast<LONG>(static_cast<std::int32_t>(readWord()));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    value = static_cast<DWORD>(readWord());
    return *this;
}

CArchive& CArchive::operator>>(UINT& value)
{
    value = static_cast<UINT>(readWord());
    return *this;
}
