/*
 * Checks the archive and file classes against real files in the temporary directory. One test
 * writes values through a storing archive, compares the raw bytes on disk, then loads them through
 * a second archive up to and past the end. The other opens paths that cannot be read as files and
 * checks the failure reported.
 */
#include <platform/afx_file.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The process id in the name keeps test processes that run at the same time off each other's
// files.
std::string tempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))).string();
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Values are stored little-endian with nothing between them, through a
// buffer smaller than the data, and read back the same.
TEST(ArchiveTest, StoresPlainValuesAndReadsThemBack)
{
    const std::string path = tempFile("twarchive");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive archive(&file, CArchive::store, 128);
        archive << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x0102) << -2 << static_cast<LONG>(0x01020304)
                << static_cast<DWORD>(0xFFFFFFFFu);
        const std::string block(300, 'z');
        archive.Write(block.data(), static_cast<UINT>(block.size()));
        // The archive closes before its file, because closing it writes out what its buffer still
        // holds.
        archive.Close();
        file.Close();
    }
    const std::string bytes = contents(path);
    ASSERT_EQ(bytes.size(), 1u + 2 + 4 + 4 + 4 + 300);
    // The -2 shows as FE FF FF FF, low byte first.
    EXPECT_EQ(bytes.substr(0, 15), std::string("\xAB\x02\x01\xFE\xFF\xFF\xFF\x04\x03\x02\x01\xFF\xFF\xFF\xFF", 15));

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), bytes.size());
    CArchive archive(&file, CArchive::load, 128);
    BYTE b = 0;
    WORD w = 0;
    int i = 0;
    LONG l = 0;
    DWORD d = 0;
    EXPECT_EQ(archive.GetBytesLeft(), bytes.size());
    archive >> b >> w >> i >> l >> d;
    // The five values took 1 + 2 + 4 + 4 + 4 = 15 of the 315 bytes.
    EXPECT_EQ(archive.GetBytesLeft(), 300u);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x0102);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(d, 0xFFFFFFFFu);
    std::string block(400, '\0');
    EXPECT_EQ(archive.Read(block.data(), 400), 300u) << "a read stops at the end";
    EXPECT_EQ(block.substr(0, 300), std::string(300, 'z'));
    // A value past the end throws; nothing is made up.
    try {
        archive >> b;
        ADD_FAILURE() << "read past the end";
    } catch (CArchiveException* failure) {
        EXPECT_EQ(failure->m_cause, CArchiveException::endOfFile);
        // Library exceptions are caught by pointer and freed through Delete, not with delete.
        failure->Delete();
    }
    file.Close();
    std::filesystem::remove(path);
}

TEST(ArchiveTest, OpenFailuresNameTheirCause)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open("/nonexistent-directory/file", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.Open(std::filesystem::temp_directory_path().c_str(), CFile::modeRead, &error))
        << "a directory is no file";
    EXPECT_FALSE(file.IsOpen());
}
