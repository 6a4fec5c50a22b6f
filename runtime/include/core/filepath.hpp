// KelFilePath, a string that holds a path in the system's own form (drive,
// directory, base name, extension, backslashes) and takes it apart, puts it
// together, makes it absolute or relative and tests and creates files; and
// KelFileIterator, the walk over the directory entries matching a pattern.
// Both separators are read; what the path operations write uses backslashes,
// and the platform's file functions take that form to the disk.
#pragma once

#include "iterate.hpp"
#include "string.hpp"

#include <platform/kernel.hpp>

#include <string>

class KelFilePath : public KelString {
    KEL_DECLARE_CLASS_GLUE()

    static const KelString pathDelim;
    static const KelString driveDelim;
    static const KelString typeDelim;

    KelFilePath() = default;
    KelFilePath(const KelFilePath& other) = default;
    KelFilePath(const KelString& path) : KelString(path) { }
    KelFilePath(const char* path) : KelString(path) { }
    ~KelFilePath() override;

    // The create function of the class: a new path, a copy of source when
    // given.
    static KelFilePath* _kelCreateObject(const KelFilePath* source);

    KelFilePath& operator=(const KelFilePath& other)
    {
        KelString::operator=(other);
        return *this;
    }
    KelFilePath& operator=(const KelString& other)
    {
        KelString::operator=(other);
        return *this;
    }
    KelFilePath& operator=(const char* path)
    {
        KelString::operator=(path);
        return *this;
    }

    // Any string's text becomes the path; another class is ignored.
    void setEqualTo(const KelProbeObject& other) override;
    // A string value sharing the path's node.
    KelData& getKelData(KelData& value) const override;
    // The value's text becomes the path.
    void setKelData(const KelData& value) override;

    KelString getWholePath() const { return *this; }
    KelString getString() const { return *this; }
    long length() const { return KelString::length(); }

    // --- parts
    KelString getDrive() const;
    // Ends in a backslash unless empty.
    KelString getPath() const;
    KelString getBaseName() const;
    // Begins with "." unless empty.
    KelString getType() const;
    KelString getName() const;
    KelString getDrivePath() const;
    KelString getDirectoryName() const;
    KelString getDrivePathBase() const;
    bool isDirectory() const { return getName().isEmpty(); }

    // --- replacing parts; each answers this path
    KelFilePath& setDrive(const char* drive);
    KelFilePath& setPath(const char* path);
    KelFilePath& setBaseName(const char* base);
    KelFilePath& setType(const char* type);
    KelFilePath& setName(const char* name);
    KelFilePath& setDrivePath(const char* drivePath);
    KelFilePath& setDrivePathBase(const char* drivePathBase);
    KelFilePath& appendSubDir(const char* subDir);
    KelFilePath& prefixSubDir(const char* subDir);
    KelFilePath& popSubDir();
    KelFilePath& fullyQualifyPath();

    // --- the file system; failures answer false
    bool fileExists() const;
    bool fileIsWritable() const;
    bool directoryExists() const;
    bool createDirectory(bool withParents);
    bool deleteFile();
    void makePathRelativeTo(const KelFilePath& base);

    // The splitting and assembly rules on C strings. Each output is cut to
    // its platform limit (_MAX_DRIVE, _MAX_DIR, _MAX_FNAME, _MAX_EXT,
    // _MAX_PATH, terminator included); a null pointer skips that part.
    static void disassemblePath(const char* path, char* drive, char* dir, char* name, char* ext);
    static void assemblePath(char* out, const char* drive, const char* dir, const char* name, const char* ext);
};

// The name under which the platform finds the file of a path in the system's
// form: the drive dropped, separators made '/', and each existing component
// spelt as on the disk (names compare without regard to case).
std::string kelDiskPath(const char* path);

class KelFileIterator : public KelIterator {
public:
    explicit KelFileIterator(const KelFilePath& pattern);
    // A copy runs a search of its own, brought to the same entry.
    KelFileIterator(const KelFileIterator& other);
    KelFileIterator& operator=(const KelFileIterator& other);
    ~KelFileIterator() override;

    bool isDone() override { return fDone; }
    // Closes a search still open before it starts again.
    void reset() override;
    void next() override;
    void prev() override { }
    void* getLowLevelCurrent() override { return &getCurrent(); }
    // Not known in advance.
    long countItems() override { return -1; }
    virtual KelFilePath& getCurrent() { return fCurrent; }

    const WIN32_FIND_DATA& getCurrentFindData() const { return fFindData; }

private:
    // The open directory search, closed exactly once.
    class Search {
    public:
        Search() = default;
        Search(const Search&) = delete;
        Search& operator=(const Search&) = delete;
        ~Search() { close(); }
        void open(HANDLE handle) { close(); fHandle = handle; }
        void close();
        HANDLE get() const { return fHandle; }
        bool isOpen() const { return fHandle != INVALID_HANDLE_VALUE; }

    private:
        HANDLE fHandle { INVALID_HANDLE_VALUE };
    };

    void copyFrom(const KelFileIterator& other);
    void takeEntry();

    KelFilePath fCurrent;
    bool fDone { false };
    KelFilePath fPattern;
    Search fSearch;
    WIN32_FIND_DATA fFindData {};
};
