// KelGenerationRefusal: a generation stopped before writing because the
// project holds something its files cannot carry. The generate tool shows
// its text as it shows a file error.
#pragma once

#include <platform/afx_except.hpp>

#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

class KelGenerationRefusal : public CException {
public:
    explicit KelGenerationRefusal(std::string text) : fText(std::move(text)) { }
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    const std::string& text() const { return fText; }

    // Throws a new refusal (deleted by its catcher) with the text.
    [[noreturn]] static void raise(const std::string& text);

private:
    std::string fText;
};

// The text stream on a file that writes each line end as CR LF, so that the
// generated scripts read as the resource compiler's own files do.
class KelCrLfFile : public std::ostream {
public:
    explicit KelCrLfFile(const std::string& diskPath);
    ~KelCrLfFile() override;
    // Flushes and closes; answers false when any byte failed.
    bool close();

private:
    class Buffer : public std::streambuf {
    public:
        std::filebuf fFile;

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        bool fAfterCr { false };
    };
    Buffer fBuffer;
};
