// The class library's binary file and archive: CFile reads and writes a file
// by bytes; CArchive buffers it and stores plain values: bytes and 16- and
// 32-bit integers, little-endian, one after the other, with no tags or
// padding. Objects, texts and class records are not part of it: a format
// that needs them writes their bytes itself.
//
// Failures throw by pointer, as the class library's exceptions do: a failed
// system call a CFileException, a value read past the end of the file a
// CArchiveException (endOfFile).
#pragma once

#include <platform/afx_except.hpp>
#include <platform/afx_object.hpp>

#include <cstdint>
#include <string>
#include <vector>

class CFile : public CObject {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,
    };

    CFile() = default;
    ~CFile() override;

    // Opens the file; modeCreate creates it, or truncates it without
    // modeNoTruncate. FALSE, with the cause in `error` when given, on failure.
    BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Answers the bytes read, fewer at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    ULONGLONG GetLength() const;
    ULONGLONG GetPosition() const;
    const std::string& GetFilePath() const { return m_strFileName; }
    BOOL IsOpen() const { return m_hFile >= 0; }
    // Throws when closing fails (what was written may be lost).
    void Close();
    // Closes without throwing.
    void Abort();

private:
    int m_hFile { -1 };
    std::string m_strFileName;
};

class CArchiveException : public CException {
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, const char* fileName = nullptr);
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;

    int m_cause;
    std::string m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr);

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The archive works on the open file through a buffer of `bufferSize`
    // bytes (at least 128); it neither opens nor closes the file.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // Discards what a storing archive has not flushed: call Close first.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_nMode == load; }
    BOOL IsStoring() const { return m_nMode == store; }
    CFile* GetFile() const { return m_pFile; }
    // Our own: the bytes a loading archive has yet to give, the file's rest
    // and what it holds in its buffer, so that a reader checks a stored size
    // before it allocates for it.
    ULONGLONG GetBytesLeft() const;

    // Answers the bytes read, fewer at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush();
    // Flushes a storing archive; the file stays open.
    void Close();
    // Ends the archive without writing what it holds.
    void Abort();

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(int value);
    CArchive& operator<<(LONG value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(UINT value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(LONG& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(UINT& value);

private:
    void fill();
    // The whole count, or CArchiveException endOfFile.
    void readExactly(void* buffer, UINT count);
    std::uint32_t readWord();
    void writeWord(std::uint32_t value);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    std::size_t m_nCurrent { 0 };
    std::size_t m_nEnd { 0 };
    bool m_bClosed { false };
};
