// Child programs and documents: kelExecuteProgram runs a program as a
// hidden child, collects what it writes to its standard output and error
// while it runs, and answers its exit code; kelDisplayHTMLFile opens a
// document with the program the system associates with it. Children are
// started from an argument vector, never through a shell. The unit also
// registers KelTextValue, a holder of one text.
#pragma once

#include "glue/builderglue.hpp"

#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <platform/afx_string.hpp>

#include <string>
#include <vector>

class KelTextValue : public KelObject {
public:
    KelTextValue() = default;
    KelTextValue(const KelTextValue& other) : KelObject(other), fText(other.fText) { }
    ~KelTextValue() override;
    KelTextValue& operator=(const KelTextValue& other);

    KEL_GET_SDO(KelTextValue)
    KEL_SET_EQUALTO(KelTextValue)

    KelString fText;
};

// The command line is split into the program and its arguments by the
// original platform's quoting rules; nothing in it is expanded. The
// directory is the child's (null: the builder's). The answer is the child's
// exit code, -1 when no pipe could be made, or the system's error when the
// child could not be started (the output then says so).
int kelExecuteProgram(const char* commandLine, CString& output, const char* directory);
// The output as lines: split at carriage returns and line feeds, empty
// lines dropped; the array is emptied first.
int kelExecuteProgram(const char* commandLine, KelPrimitiveArray<KelString>& lines, const char* directory);
// The program and its arguments as they are, for tools named by a setting.
int kelExecuteProgram(const std::vector<std::string>& arguments, CString& output, const char* directory);
int kelExecuteProgram(const std::vector<std::string>& arguments, KelPrimitiveArray<KelString>& lines,
                      const char* directory);

// 0 when the document was opened; else the system's code, after a message.
int kelDisplayHTMLFile(const char* file);
// The message a failed open shows for the code.
KelString kelDisplayHTMLFileError(int code, const char* file);
