// The report application of the document tests: a multi-document frame
// with one document type, "Report" (class KelDoc, view "Doc View", files
// "*.rpt"), that records the file operations the tools call.
#pragma once

#include <docframe.hpp>

#include <string>
#include <vector>

inline std::string docText(const KelString& s)
{
    const char* t = s;
    return t ? t : "";
}

class RecordingReportFrame : public KelMultiDocFrame {
public:
    void setUpDocCreateList() override
    {
        fDocCreateObject.addDoc(KelString("Report"), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Report"),
                                KelString("*.rpt"));
    }
    void newFile() override
    {
        fCalls.push_back("newFile");
        KelMultiDocFrame::newFile();
    }
    void openFile(KelFileInfo& file, bool addToHistory) override
    {
        fCalls.push_back("openFile " + docText(file.getFilePath(0)));
        KelMultiDocFrame::openFile(file, addToHistory);
    }
    void duplicateDoc(const KelRef<KelDoc>& doc) override
    {
        fCalls.push_back("duplicateDoc");
        KelMultiDocFrame::duplicateDoc(doc);
    }
    void closeFile() override
    {
        fCalls.push_back("closeFile");
        KelMultiDocFrame::closeFile();
    }

    std::vector<std::string> fCalls;
};
