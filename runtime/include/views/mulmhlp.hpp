// The multimedia help viewer: help files of an outside multimedia viewer
// library, which it loads for each request and which shows a file's
// contents or one of its topics through a jump macro. It offers no search
// and no help on help.
#pragma once

#include <helpview.hpp>

class KelMultiMediaHelpViewer : public KelHelpViewer {
public:
    KelMultiMediaHelpViewer();
    KelMultiMediaHelpViewer(const KelMultiMediaHelpViewer& other);
    KelMultiMediaHelpViewer& operator=(const KelMultiMediaHelpViewer& other);
    ~KelMultiMediaHelpViewer() override;

    KEL_GET_SDO(KelMultiMediaHelpViewer)
    KEL_SET_EQUALTO(KelMultiMediaHelpViewer)

    void displayHelpContents(const KelString& helpFile) override;
    using KelHelpViewer::displaySearchOnHelp;
    // Both say that the viewer does not offer them.
    void displaySearchOnHelp(const KelString& helpFile) override;
    void displayHelpOnHelp() override;
    // "JumpContents" for an empty context, else "JumpID", in the viewer of
    // the file: the one last opened when it is the current file, else a new
    // one, which closes the viewer of the previous file.
    void callSystemHelp(const KelString& contextString, const KelString& helpFile) override;
    void cleanUpHelp(bool quit) override;

protected:
    // The viewer the library last opened, 0 for none.
    static unsigned short fCurrentViewer;
};
