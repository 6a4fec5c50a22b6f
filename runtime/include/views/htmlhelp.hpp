// The HTML Help viewer and its property object. KelHTMLHelpViewer keeps the
// settings of one HTML Help window type, defines that type before every
// request and shows a topic of the compiled help file in it, through the
// help bridge library and its one export kelHtmlHelp. Its settings live in
// the project descriptor under "kelHTMLTable"; the builder edits them through
// KelHTMLPropertyObject and its dialog.
#pragma once

#include <enumt.hpp>
#include <filepath.hpp>
#include <helpview.hpp>
#include <kelnum.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <viewsenums.hpp>

#include <platform/help.hpp>

class KelHTMLHelpViewer : public KelHelpViewer {
public:
    using HelpFunction = HWND (*)(HWND caller, const char* file, UINT command, DWORD data);
    using HelpFilterFunction = bool (*)(const KelString& topic);

    KelHTMLHelpViewer();
    // The 46 settings and the current help file; no help window.
    KelHTMLHelpViewer(const KelHTMLHelpViewer& other);
    // The 46 settings and the current help file; the help window stays.
    KelHTMLHelpViewer& operator=(const KelHTMLHelpViewer& other);
    // The bridge goes when no viewer and no help window of the process is
    // left to use it.
    ~KelHTMLHelpViewer() override;

    KEL_GET_SDO(KelHTMLHelpViewer)
    KEL_SET_EQUALTO(KelHTMLHelpViewer)

    void displayHelpContents(const KelString& helpFile) override;
    using KelHelpViewer::displaySearchOnHelp;
    // Another file closes the help window first; then the file page.
    void displaySearchOnHelp(const KelString& helpFile) override;
    void displayHelpOnHelp() override;
    // The topic of the context, blanks as underscores; another file than
    // the current one leaves the help window open.
    void callSystemHelp(const KelString& contextString, const KelString& helpFile) override;
    // Forgets the current help file; `close` also closes the help window.
    void cleanUpHelp(bool close) override;
    // The context string is the topic as it is.
    void processContextString(KelString& contextString) override;
    // Reads "kelHTMLTable", each key missing taking its default; nothing
    // for the builder's sheet.
    void setProperties(KelTable& descriptor, bool forBuilder) override;
    // For the sheet, a property object under "HTML Help Viewer"; else
    // "kelHTMLTable" without the values equal to their defaults.
    void getProperties(KelTable& descriptor, bool forBuilder) override;

    using KelObject::getProperties;

    // Defines the window type and shows the topic (the file page for an
    // empty one) in the current help file.
    void createHelp(KelString topic);
    // `result` points to the page in the compiled file ("file::/page",
    // composed in `holder`), or with no compiled file to the page, by its
    // full path when it is relative.
    void setUpHTMLFile(const KelFilePath& basePath, const KelString& compiledFile, const char*& result,
                       KelString& holder, const KelString& page);
    // HTML Help's tab position and navigation type: the value, or the one
    // past the last known for any other.
    unsigned long getTabPos();
    unsigned long getNavType();
    // The toolbar buttons and window properties as HTML Help's flags.
    unsigned long getButtonValue();
    unsigned long getPropertyValue();
    void setButtonValue(unsigned long value);
    void setPropertyValue(unsigned long value);

    HWND getHelpWindow() const { return fHelpWindow; }
    // The window type every viewer defines.
    static constexpr const char* kWindowTypeName = "KelHTMLHelpWin";
    const HH_WINTYPE& getWindowType() const { return fWinType; }

    // The loaded bridge and its bound export; null while not loaded.
    static HMODULE fHTMLLibrary;
    static HelpFunction fHelpFunc;
    // Asked for every topic; the default accepts all.
    static HelpFilterFunction fHelpFilterFunc;

    KelString fCaption { "Help" };
    KelNum<long> fWindowPosLeft { 0 };
    KelNum<long> fWindowPosRight { 0 };
    KelNum<long> fWindowPosBottom { 0 };
    KelNum<long> fWindowPosTop { 0 };
    KelNum<int> fNavWidth { 0 };
    KelNum<long> fHTMLLeft { 0 };
    KelNum<long> fHTMLRight { 0 };
    KelNum<long> fHTMLBottom { 0 };
    KelNum<long> fHTMLTop { 0 };
    KelString fTableOfContentsPage;
    KelString fIndexPage;
    KelString fHomePage;
    KelString fFilePage;
    KelNum<bool> fExpandButton { true };
    KelNum<bool> fBackButton { true };
    KelNum<bool> fForwardButton { true };
    KelNum<bool> fStopButton { true };
    KelNum<bool> fRefreshButton { true };
    KelNum<bool> fHomeButton { true };
    KelNum<bool> fJump1Button { false };
    KelNum<bool> fJump2Button { false };
    KelNum<bool> fOptionsButton { false };
    KelNum<bool> fPrintButton { false };
    KelEnumT<KelHTMLHelpCurNavType> fNavType { kelTocType };
    KelEnumT<KelHTMLHelpTabPos> fTabPosition { kelTabTop };
    KelString fJump1Title;
    KelString fJump2Title;
    KelString fJump1URL;
    KelString fJump2URL;
    KelNum<bool> fOnTop { false };
    KelNum<bool> fNoTitleBar { false };
    KelNum<bool> fTriPane { true };
    KelNum<bool> fNotBText { false };
    KelNum<bool> fPostQuit { false };
    KelNum<bool> fTabSearch { true };
    KelNum<bool> fAutoSync { true };
    KelNum<bool> fTabHistory { false };
    KelNum<bool> fTabFavorites { true };
    KelNum<bool> fChangeTitle { true };
    KelNum<bool> fNavOnlyWindow { false };
    KelNum<bool> fNoToolbar { false };
    // A sub-directory of the program's directory.
    KelString fProjectHTMLPath;
    // The compiled help file (.chm).
    KelString fCompiledFile;
    KelNum<bool> fNoExpand { false };
    KelEnumT<KelHTMLFileExtensionType> fFileType { kelHTMLType };

private:
    void copySettings(const KelHTMLHelpViewer& other);
    // Loads the bridge from the libraries' directory when it is not bound;
    // answers whether it is.
    static bool bindBridge();

    friend class KelHTMLPropertyObject;

    // Never set: HTML Help makes its own toolbar, navigation and pane.
    HWND fToolBarWindow { nullptr };
    HWND fNavigationWindow { nullptr };
    HWND fHTMLWindow { nullptr };
    // Answered by the last call into the bridge.
    HWND fHelpWindow { nullptr };
    HH_WINTYPE fWinType {};
};

class KelHTMLPropertyObject : public KelPropertyObject {
public:
    // No viewer: a change of the compiled file renames nothing.
    KelHTMLPropertyObject();
    // The viewer's compiled file is the previous one.
    explicit KelHTMLPropertyObject(KelHTMLHelpViewer* viewer);
    KelHTMLPropertyObject(const KelHTMLPropertyObject& other);
    KelHTMLPropertyObject& operator=(const KelHTMLPropertyObject& other);
    ~KelHTMLPropertyObject() override;

    KEL_GET_SDO(KelHTMLPropertyObject)
    KEL_SET_EQUALTO(KelHTMLPropertyObject)

    // The viewer's caption.
    KelString& getDataString() override;
    // The viewer's settings into fOldHelpViewer, and back.
    void saveOldData() override;
    void restoreOldData() override;

    // The viewer's pages that carry the previous compiled file's base name
    // take the new one's, by file name alone with their default extension
    // when they have none; then the new file is the previous one.
    void compiledFileChanged(const KelString& compiledFile);

    KelRef<KelHTMLHelpViewer> fHelpViewer;
    KelNum<int> fDeck { 0 };
    KelHTMLHelpViewer fOldHelpViewer;

private:
    KelString fPreviousCompiledFile;
    KelString fDataString;
};
