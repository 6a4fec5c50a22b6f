// The HTML Help viewer: its settings as HTML Help's window type, the two
// calls through the help bridge that define the type and show a topic, and
// the settings in the project descriptor.
#include <htmlhelp.hpp>

#include <shell.hpp>

#include "helpsystems/helplibraries.hpp"

#include <dialog.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <message.hpp>
#include <probeobj.hpp>
#include <table.hpp>
#include <viewsregister.hpp>

#include <platform/kernel.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <string>
#include <vector>

namespace {

// The settings' sub-table stands under this key: getProperties writes it and setProperties reads
// it, so a changed name would leave settings already stored in descriptors unread.
const KelAtom kHTMLTable("kelHTMLTable");
const KelAtom kPropertyObjectKey("HTML Help Viewer");

constexpr const char* kBridgeExport = "kelHtmlHelp";

// The members HTML Help is told to take on each request. The navigation width and the window
// rectangle are missing here because createHelp adds their bits only when the settings hold usable
// values.
constexpr DWORD kAlwaysValid =
    HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_TB_FLAGS | HHWIN_PARAM_EXPANSION | HHWIN_PARAM_TABPOS;

using Flag = KelNum<bool> KelHTMLHelpViewer::*;

// Ties one bool setting to its bit. The getters and the setters walk the same tables, so a new row
// works in both directions, and it is copied and stored as well.
struct FlagBit {
    Flag field;
    unsigned long bit;
};

// HTML Help's toolbar buttons (HHWIN_BUTTON_...).
constexpr FlagBit kButtons[] = {
    { &KelHTMLHelpViewer::fExpandButton, 0x2 },     { &KelHTMLHelpViewer::fBackButton, 0x4 },
    { &KelHTMLHelpViewer::fForwardButton, 0x8 },    { &KelHTMLHelpViewer::fStopButton, 0x10 },
    { &KelHTMLHelpViewer::fRefreshButton, 0x20 },   { &KelHTMLHelpViewer::fHomeButton, 0x40 },
    { &KelHTMLHelpViewer::fOptionsButton, 0x1000 }, { &KelHTMLHelpViewer::fPrintButton, 0x2000 },
    { &KelHTMLHelpViewer::fJump1Button, 0x40000 },  { &KelHTMLHelpViewer::fJump2Button, 0x80000 },
};

// HTML Help's window properties (HHWIN_PROP_...).
constexpr FlagBit kProperties[] = {
    { &KelHTMLHelpViewer::fOnTop, 0x2 },           { &KelHTMLHelpViewer::fNoTitleBar, 0x4 },
    { &KelHTMLHelpViewer::fTriPane, 0x20 },        { &KelHTMLHelpViewer::fNotBText, 0x40 },
    { &KelHTMLHelpViewer::fPostQuit, 0x80 },       { &KelHTMLHelpViewer::fAutoSync, 0x100 },
    { &KelHTMLHelpViewer::fTabSearch, 0x400 },     { &KelHTMLHelpViewer::fTabHistory, 0x800 },
    { &KelHTMLHelpViewer::fTabFavorites, 0x1000 }, { &KelHTMLHelpViewer::fChangeTitle, 0x2000 },
    { &KelHTMLHelpViewer::fNavOnlyWindow, 0x4000 }, { &KelHTMLHelpViewer::fNoToolbar, 0x8000 },
};

// 126 is 0x7E, that is 0x2 + 0x4 + 0x8 + 0x10 + 0x20 + 0x40: expand, back, forward, stop, refresh
// and home. Options, print and the two jump buttons are off.
constexpr unsigned long kDefaultButtons = 126;
// 13600 is 0x3520, that is 0x2000 + 0x1000 + 0x400 + 0x100 + 0x20: changing title, favorites tab,
// search tab, automatic sync and the three-pane window.
constexpr unsigned long kDefaultProperties = 13600;

// The project descriptor's keys of the settings, with their defaults.
using Text = KelString KelHTMLHelpViewer::*;
using Long = KelNum<long> KelHTMLHelpViewer::*;

// The fallback serves both ways: it is read when the key is absent and given as the default when
// the setting is written. Reader and writer must agree on it, or a setting left out as a default
// would come back as something else.
struct TextKey {
    const char* key;
    Text field;
    const char* fallback;
};

// Has no fallback of its own: reading and writing both take 0 as the default.
struct LongKey {
    const char* key;
    Long field;
};

// Copying, reading and writing all loop over these key tables, so a setting added to one of them
// needs no further line in those methods.
constexpr LongKey kPositionKeys[] = {
    { "kelPosLeft", &KelHTMLHelpViewer::fWindowPosLeft },  { "kelPosRight", &KelHTMLHelpViewer::fWindowPosRight },
    { "kelPosBottom", &KelHTMLHelpViewer::fWindowPosBottom }, { "kelPosTop", &KelHTMLHelpViewer::fWindowPosTop },
};

constexpr LongKey kPaneKeys[] = {
    { "kelLeft", &KelHTMLHelpViewer::fHTMLLeft },
    { "kelRight", &KelHTMLHelpViewer::fHTMLRight },
    { "kelBottom", &KelHTMLHelpViewer::fHTMLBottom },
    { "kelTop", &KelHTMLHelpViewer::fHTMLTop },
};

constexpr TextKey kPageKeys[] = {
    { "kelTOC", &KelHTMLHelpViewer::fTableOfContentsPage, "" },
    { "kelIndex", &KelHTMLHelpViewer::fIndexPage, "" },
    { "kelHomePage", &KelHTMLHelpViewer::fHomePage, "" },
    { "kelFilePage", &KelHTMLHelpViewer::fFilePage, "" },
};

constexpr TextKey kJumpKeys[] = {
    { "kelJump1", &KelHTMLHelpViewer::fJump1Title, "" },
    { "kelJump2", &KelHTMLHelpViewer::fJump2Title, "" },
    { "kelJump1URL", &KelHTMLHelpViewer::fJump1URL, "" },
    { "kelJump2URL", &KelHTMLHelpViewer::fJump2URL, "" },
};

// The texts composed for HTML Help, kept while it may still read them.
KelString gTocText;
// Each page needs a holder of its own, since the window type keeps a pointer into each one. With a
// shared holder the later page would overwrite the text of the earlier.
KelString gIndexText;
KelString gFileText;
KelString gHomeText;
// The whole target of the last request, page and window type name together. Like the other holders
// it is shared by the viewers, so the next request replaces it.
KelString gTopicText;

// The viewers alive and the help windows the bridge answered: the bridge
// stays loaded while any of either is left, since a help window runs the
// bridge's code.
long gLiveViewers = 0;
// Holds each handle once and no null. Handles of closed windows stay in it until anyHelpWindowOpen
// drops them.
std::vector<HWND> gHelpWindows;

// createHelp calls this after each of its two bridge calls. They may answer the same window or
// none, so null and known handles are passed over.
void noteHelpWindow(HWND window)
{
    if (!window)
        return;
    for (HWND known : gHelpWindows)
        if (known == window)
            return;
    gHelpWindows.push_back(window);
}

// Drops the handles whose windows are gone before it answers, so the list is brought up to date
// just when the destructor has to decide about unloading.
bool anyHelpWindowOpen()
{
    std::erase_if(gHelpWindows, [](HWND window) { return !IsWindow(window); });
    return !gHelpWindows.empty();
}

// The filter in force until another is set. createHelp calls the filter without testing the
// pointer, so there must be a function behind it from the start.
bool acceptEveryTopic(const KelString&)
{
    return true;
}

// Gives an empty text in place of null, so the result can go into the window type or a std::string
// directly. The pointer is to be used only while the KelString lives and keeps its value.
const char* textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? chars : "";
}

std::string stringOf(const KelString& text)
{
    return std::string(textOf(text), text.length());
}

// A topic is one page of the compiled file: HTML Help would read "::" as
// the start of a file inside it and ">" as the start of the window type's
// name, so neither is left in a topic made from a context string.
std::string oneTopic(std::string topic)
{
    // For example "a>b" becomes "a_b".
    for (char& c : topic)
        if (c == '>')
            c = '_';
    // Two underscores replace two colons, so the search can go on from the same place and still
    // ends. "a::b" becomes "a__b", and ":::" becomes "__:", since a single colon is left alone.
    for (std::size_t at = topic.find("::"); at != std::string::npos; at = topic.find("::", at))
        topic.replace(at, 2, "__");
    return topic;
}

// A page with a directory of its own, or with a scheme ("http:",
// "mk:@MSITStore:"), is used as it is.
bool isWholeLocation(const std::string& page)
{
    // An empty page counts as whole, so that setUpHTMLFile leaves it empty instead of turning it
    // into the bare base directory. The colon also catches a drive, as in "C:/help/a.htm", while
    // "sub/a.htm" is relative and gets the base path.
    return page.empty() || page.front() == '/' || page.front() == '\\' || page.find(':') != std::string::npos;
}

// Goes from the main frame to its dialog and on to the native shell. Any of these may be missing,
// for instance before there is a main frame, and the answer is then null.
HWND callerWindow()
{
    KelFramework* framework = KelFramework::fMainFrame;
    KelDialog* dialog = framework ? framework->getFrameworkDialog() : nullptr;
    auto* shell = dialog ? static_cast<KelShell*>(dialog->getNativeDialog()) : nullptr;
    return shell ? shell->getHWND() : nullptr;
}

// The program's directory with the project's sub-directory, with '/' and
// a closing separator.
KelFilePath basePathOf(const KelString& projectPath)
{
    // With the launch directory "C:\App" and the project path "docs\help" the result is
    // "C:/App/docs/help/". With an empty project path it is "C:/App/".
    std::string base = stringOf(KEL::getLaunchPath().getDrivePath());
    std::string project = stringOf(projectPath);
    for (std::string* text : { &base, &project })
        for (char& c : *text)
            if (c == '\\')
                c = '/';
    // Leaves an empty text empty: a lone '/' would turn a missing base into the root directory.
    const auto closed = [](std::string& text) {
        if (!text.empty() && text.back() != '/')
            text += '/';
    };
    closed(base);
    base += project;
    closed(base);
    // One separator between names, however the parts were written.
    for (std::size_t at = base.find("//"); at != std::string::npos; at = base.find("//", at))
        base.erase(at, 1);
    // The closing separator matters to setUpHTMLFile, which appends file names to this path
    // without adding one.
    return KelFilePath(base.c_str());
}

// The fallback stands in only for an absent key. A key stored with an empty text gives the empty
// text.
KelString readText(KelTable& table, const char* key, const char* fallback)
{
    KelData value;
    if (!table.get(KelAtom(key), value))
        return KelString(fallback);
    return KelString(value);
}

long readLong(KelTable& table, const char* key, long fallback)
{
    return static_cast<long>(table.getOrDefault(KelAtom(key), KelData(fallback)));
}

// Passes the fallback along as the default, so that a setting equal to it leaves no entry.
// getProperties relies on this when it tests for an empty table.
void writeText(KelTable& table, const char* key, const KelString& value, const char* fallback)
{
    table.setOrDefault(KelAtom(key), KelData(value), KelData(KelString(fallback)), false);
}

// The default 0 has to match the fallback that setProperties gives to readLong.
void writeLong(KelTable& table, const char* key, long value)
{
    table.setOrDefault(KelAtom(key), KelData(value), KelData(0L), false);
}

} // namespace

// Shared by all viewers, together with the function below. That pointer leads into this library,
// so the two are cleared together when the library is unloaded.
HMODULE KelHTMLHelpViewer::fHTMLLibrary = nullptr;
KelHTMLHelpViewer::HelpFunction KelHTMLHelpViewer::fHelpFunc = nullptr;
KelHTMLHelpViewer::HelpFilterFunction KelHTMLHelpViewer::fHelpFilterFunc = acceptEveryTopic;

// Each constructor counts the viewer and the destructor takes it off again. A constructor that did
// not count would let the bridge be unloaded while a viewer still needs it.
KelHTMLHelpViewer::KelHTMLHelpViewer()
{
    ++gLiveViewers;
}

KelHTMLHelpViewer::KelHTMLHelpViewer(const KelHTMLHelpViewer& other) : KelHelpViewer(other)
{
    ++gLiveViewers;
    // Takes over settings only. The other viewer's help window is not among them, so this viewer
    // does not come to close a window it did not open.
    copySettings(other);
}

KelHTMLHelpViewer& KelHTMLHelpViewer::operator=(const KelHTMLHelpViewer& other)
{
    // Assigning a viewer to itself ends here, before any setting is touched.
    if (this == &other)
        return *this;
    // Stands before the base class's assignment and lives to the end of the method, so it spans
    // the base's changes and those of copySettings.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelHelpViewer::operator=(other);
    copySettings(other);
    return *this;
}

KelHTMLHelpViewer::~KelHTMLHelpViewer()
{
    // Counted down first, so that the test below sees only the other viewers.
    --gLiveViewers;
    // If a help window is still open, the library stays loaded although no viewer is left. A later
    // viewer then finds it bound, and the destructor of the last one tries again.
    if (gLiveViewers > 0 || anyHelpWindowOpen() || !fHTMLLibrary)
        return;
    FreeLibrary(fHTMLLibrary);
    fHTMLLibrary = nullptr;
    // Without this bindBridge would take the old pointer as still good, and the next request would
    // call into code that is no longer loaded.
    fHelpFunc = nullptr;
}

void KelHTMLHelpViewer::copySettings(const KelHTMLHelpViewer& other)
{
    // The compiled file first: a property object renames pages as it
    // changes, and the pages copied after it are then exactly the other's.
    fCompiledFile = other.fCompiledFile;
    fCaption = other.fCaption;
    for (const LongKey& key : kPositionKeys)
        this->*key.field = static_cast<long>(other.*key.field);
    for (const LongKey& key : kPaneKeys)
        this->*key.field = static_cast<long>(other.*key.field);
    fNavWidth = static_cast<int>(other.fNavWidth);
    for (const TextKey& key : kPageKeys)
        this->*key.field = other.*key.field;
    for (const TextKey& key : kJumpKeys)
        this->*key.field = other.*key.field;
    // The bool flags of the two tables travel as two combined values. The casts are there because
    // the getters are not const, though they only read the flags.
    setButtonValue(const_cast<KelHTMLHelpViewer&>(other).getButtonValue());
    setPropertyValue(const_cast<KelHTMLHelpViewer&>(other).getPropertyValue());
    fNavType = static_cast<int>(other.fNavType);
    fTabPosition = static_cast<int>(other.fTabPosition);
    fProjectHTMLPath = other.fProjectHTMLPath;
    fNoExpand = static_cast<bool>(other.fNoExpand);
    fFileType = static_cast<int>(other.fFileType);
}

// ==== the requests

void KelHTMLHelpViewer::displayHelpContents(const KelString& helpFile)
{
    // An empty context string makes createHelp show the page in fFilePage.
    callSystemHelp(KelString(), helpFile);
}

// Takes the same path as callSystemHelp with an empty topic, but when the help file changes it
// closes the old help window instead of keeping it for the new file.
void KelHTMLHelpViewer::displaySearchOnHelp(const KelString& helpFile)
{
    // getFileName works on a copy, since the request's string is const. The comparison below is
    // then between two names that have both been through getFileName.
    KelString file(helpFile);
    getFileName(file);
    if (file != fCurrentHelpFile)
        cleanUpHelp(true);
    // Must come after cleanUpHelp, which empties this field.
    fCurrentHelpFile = file;
    createHelp(KelString());
}

void KelHTMLHelpViewer::displayHelpOnHelp() { }

void KelHTMLHelpViewer::callSystemHelp(const KelString& contextString, const KelString& helpFile)
{
    KelString file(helpFile);
    getFileName(file);
    if (file != fCurrentHelpFile)
        cleanUpHelp(false);
    fCurrentHelpFile = file;
    KelString topic(contextString);
    // Context strings become page names: "Open File" turns into "Open_File", to which createHelp
    // adds the extension.
    topic.replaceChar(' ', '_');
    createHelp(topic);
}

// Always forgets the current file, but closes the window only on request. With false the handle
// stays, so createHelp knows a window exists and does not place it anew.
void KelHTMLHelpViewer::cleanUpHelp(bool close)
{
    fCurrentHelpFile = KelString();
    if (!fHelpWindow || !close)
        return;
    // SendMessage returns only after the window has dealt with the message, so the handle is
    // dropped after the closing and not before.
    SendMessage(fHelpWindow, WM_CLOSE, 0, 0);
    fHelpWindow = nullptr;
}

// Leaves the context string as it is. Its spaces and special characters are replaced later, in
// callSystemHelp and createHelp.
void KelHTMLHelpViewer::processContextString(KelString&) { }

// ==== the project descriptor

void KelHTMLHelpViewer::setProperties(KelTable& descriptor, bool forBuilder)
{
    // The builder does not pass settings through the table: getProperties gives it a property
    // object made on this viewer.
    if (forBuilder)
        return;
    KelData held;
    // Without a sub-table the settings keep their present values. Once there is one, a key missing
    // from it sets its setting back to the default.
    if (!descriptor.get(kHTMLTable, held))
        return;
    auto* table = static_cast<KelTable*>(held);
    if (!table)
        return;
    fCaption = readText(*table, "kelCaption", "Help");
    setButtonValue(static_cast<unsigned long>(table->getOrDefault(KelAtom("kelButVal"), KelData(kDefaultButtons))));
    setPropertyValue(
        static_cast<unsigned long>(table->getOrDefault(KelAtom("kelPropVal"), KelData(kDefaultProperties))));
    // Read before the pages, for the reason given in copySettings: a change of the compiled file
    // may rename pages, and the pages read after it then stand as stored.
    fCompiledFile = readText(*table, "kelCompiledFile", "");
    for (const LongKey& key : kPositionKeys)
        this->*key.field = readLong(*table, key.key, 0);
    fNavWidth = static_cast<int>(readLong(*table, "kelNavWidth", 0));
    for (const LongKey& key : kPaneKeys)
        this->*key.field = readLong(*table, key.key, 0);
    for (const TextKey& key : kPageKeys)
        this->*key.field = readText(*table, key.key, key.fallback);
    // Stored numbers are taken unchecked here and in the next line. getNavType and getTabPos bring
    // them into range when a topic is shown.
    fNavType = static_cast<int>(readLong(*table, "kelNavType", 0));
    fTabPosition = static_cast<int>(readLong(*table, "kelTabPos", 0));
    for (const TextKey& key : kJumpKeys)
        this->*key.field = readText(*table, key.key, key.fallback);
    fProjectHTMLPath = readText(*table, "kelProjectPath", "");
    fNoExpand = static_cast<bool>(table->getOrDefault(KelAtom("kelNotExpanded"), KelData(false)));
    fFileType = static_cast<int>(readLong(*table, "kelContextFileType", 0));
}

void KelHTMLHelpViewer::getProperties(KelTable& descriptor, bool forBuilder)
{
    if (forBuilder) {
        descriptor.set(kPropertyObjectKey, KelData(static_cast<KelProbeObject*>(new KelHTMLPropertyObject(this))));
        return;
    }
    auto* table = new KelTable;
    writeText(*table, "kelCaption", fCaption, "Help");
    // The composed value is compared as a whole: with just the six default buttons on it is 126
    // and counts as the default, and one button more or less makes it an entry.
    table->setOrDefault(KelAtom("kelButVal"), KelData(getButtonValue()), KelData(kDefaultButtons), false);
    table->setOrDefault(KelAtom("kelPropVal"), KelData(getPropertyValue()), KelData(kDefaultProperties), false);
    writeText(*table, "kelCompiledFile", fCompiledFile, "");
    for (const LongKey& key : kPositionKeys)
        writeLong(*table, key.key, this->*key.field);
    writeLong(*table, "kelNavWidth", static_cast<int>(fNavWidth));
    for (const LongKey& key : kPaneKeys)
        writeLong(*table, key.key, this->*key.field);
    for (const TextKey& key : kPageKeys)
        writeText(*table, key.key, this->*key.field, key.fallback);
    writeLong(*table, "kelNavType", static_cast<int>(fNavType));
    writeLong(*table, "kelTabPos", static_cast<int>(fTabPosition));
    for (const TextKey& key : kJumpKeys)
        writeText(*table, key.key, this->*key.field, key.fallback);
    writeText(*table, "kelProjectPath", fProjectHTMLPath, "");
    table->setOrDefault(KelAtom("kelNotExpanded"), KelData(static_cast<bool>(fNoExpand)), KelData(false), false);
    writeLong(*table, "kelContextFileType", static_cast<int>(fFileType));
    // An older sub-table must not outlive settings that are all defaults
    // now.
    if (table->getLength() == 0) {
        // The table was made here and has not been handed to the descriptor on this path, so it is
        // deleted here.
        delete table;
        descriptor.delIfExists(kHTMLTable);
        return;
    }
    descriptor.set(kHTMLTable, KelData(table));
}

// ==== HTML Help's values

unsigned long KelHTMLHelpViewer::getTabPos()
{
    const int position = fTabPosition;
    // 0 and 1 pass as they are, and anything else, such as -1 or 7, becomes 2.
    return position == 0 || position == 1 ? static_cast<unsigned long>(position) : 2;
}

unsigned long KelHTMLHelpViewer::getNavType()
{
    const int type = fNavType;
    // 0 to 3 pass as they are, and anything else becomes 4, the value after the last of them.
    return type >= 0 && type <= 3 ? static_cast<unsigned long>(type) : 4;
}

unsigned long KelHTMLHelpViewer::getButtonValue()
{
    // With only the back and home buttons on, the value is 0x4 | 0x40 = 0x44.
    unsigned long value = 0;
    for (const FlagBit& flag : kButtons)
        if (static_cast<bool>(this->*flag.field))
            value |= flag.bit;
    return value;
}

unsigned long KelHTMLHelpViewer::getPropertyValue()
{
    unsigned long value = 0;
    for (const FlagBit& flag : kProperties)
        if (static_cast<bool>(this->*flag.field))
            value |= flag.bit;
    return value;
}

void KelHTMLHelpViewer::setButtonValue(unsigned long value)
{
    // Each flag is assigned, so a bit that is not set turns its button off. Bits without a row in
    // the table are dropped: 0x45 reads back as 0x44.
    for (const FlagBit& flag : kButtons)
        this->*flag.field = (value & flag.bit) != 0;
}

void KelHTMLHelpViewer::setPropertyValue(unsigned long value)
{
    // The default 13600 turns five properties on and the other seven off, whatever they were
    // before.
    for (const FlagBit& flag : kProperties)
        this->*flag.field = (value & flag.bit) != 0;
}

// ==== showing a topic

bool KelHTMLHelpViewer::bindBridge()
{
    // Once bound, later requests skip the loading. A failure is not remembered, so the next
    // request tries again.
    if (fHelpFunc)
        return true;
    // The library may be loaded already while the function has not been found. Then only the
    // lookup is repeated, and the library is not loaded a second time.
    if (!fHTMLLibrary) {
        const KelFilePath path = kelHelpLibraryPath(kelHelpLibraryNames().bridge);
        if (!path.isEmpty())
            fHTMLLibrary = LoadLibrary(path);
    }
    if (fHTMLLibrary)
        fHelpFunc = reinterpret_cast<HelpFunction>(reinterpret_cast<void*>(GetProcAddress(fHTMLLibrary, kBridgeExport)));
    return fHelpFunc != nullptr;
}

// With the base "C:/App/docs/", the compiled file "app.chm" and the page "intro.htm" the result is
// "C:/App/docs/app.chm::/intro.htm". Without a compiled file it is "C:/App/docs/intro.htm". The
// result may point into the holder or into the page, so both must outlive its use.
void KelHTMLHelpViewer::setUpHTMLFile(const KelFilePath& basePath, const KelString& compiledFile, const char*& result,
                                      KelString& holder, const KelString& page)
{
    const std::string pageText = stringOf(page);
    if (!compiledFile.isEmpty() && !page.isEmpty()) {
        std::string file = stringOf(compiledFile);
        // A compiled file that has a directory or drive of its own keeps it, and only a bare or
        // relative name gets the base path.
        if (!isWholeLocation(file))
            file = stringOf(basePath) + file;
        holder = KelString((file + "::/" + pageText).c_str());
        result = textOf(holder);
        return;
    }
    // The page is found beside the program, not in whatever directory is
    // current: the viewer never changes it.
    if (!isWholeLocation(pageText)) {
        holder = KelString((stringOf(basePath) + pageText).c_str());
        result = textOf(holder);
        return;
    }
    // An empty page or a whole location needs no composing, so the result points at the caller's
    // own string and the holder is left as it was.
    result = textOf(page);
}

void KelHTMLHelpViewer::createHelp(KelString topic)
{
    // Cleaned before the filter sees it, so the filter judges the same text that later becomes the
    // page name, still without its extension.
    const std::string topicText = oneTopic(stringOf(topic));
    topic = KelString(topicText.c_str());
    if (!topic.isEmpty() && !fHelpFilterFunc(topic)) {
        // This comes back to createHelp with an empty topic, which is not put to the filter, so a
        // filter that refuses everything cannot make it go round forever.
        displayHelpContents(fDefaultHelpFile);
        return;
    }
    if (!bindBridge()) {
        KelMessage message(nullptr, kelStopIcon, kelOkButtons, kelTaskModal,
                           KelString((std::string("LoadLibrary failed on ") + kelHelpLibraryNames().bridge).c_str()),
                           KelString("HTML Help Error"), 1);
        message.display();
        return;
    }
    // A request that named no file uses the one from the settings. If that is empty too, the pages
    // are looked for as single files under the base path.
    if (fCurrentHelpFile.isEmpty())
        fCurrentHelpFile = fCompiledFile;
    const KelString compiledFile = fCurrentHelpFile;
    const HWND caller = callerWindow();
    const KelFilePath basePath = basePathOf(fProjectHTMLPath);

    const long left = fWindowPosLeft;
    const long top = fWindowPosTop;
    const long right = fWindowPosRight;
    const long bottom = fWindowPosBottom;
    // Starts from zero on each request, so that nothing from the previous topic is left in members
    // not set below.
    fWinType = HH_WINTYPE {};
    fWinType.cbStruct = sizeof(HH_WINTYPE);
    fWinType.fUniCodeStrings = FALSE;
    fWinType.pszType = kWindowTypeName;
    fWinType.fsValidMembers = kAlwaysValid;
    if (fNavWidth > 0)
        fWinType.fsValidMembers |= HHWIN_PARAM_NAV_WIDTH;
    // The rectangle counts only if it has an area and no help window is known yet. All zeros, the
    // default, leaves the placing to HTML Help, and a window already on the screen is not moved
    // back by each new topic.
    if (left < right && top < bottom && !fHelpWindow)
        fWinType.fsValidMembers |= HHWIN_PARAM_RECT;
    fWinType.fsWinProperties = getPropertyValue();
    fWinType.pszCaption = textOf(fCaption);
    fWinType.rcWindowPos = RECT { left, top, right, bottom };
    fWinType.hwndCaller = caller;
    fWinType.iNavWidth = fNavWidth;
    // RECT takes left, top, right, bottom, which is not the order of the key tables above.
    fWinType.rcHTML = RECT { fHTMLLeft, fHTMLTop, fHTMLRight, fHTMLBottom };
    setUpHTMLFile(basePath, compiledFile, fWinType.pszToc, gTocText, fTableOfContentsPage);
    setUpHTMLFile(basePath, compiledFile, fWinType.pszIndex, gIndexText, fIndexPage);
    setUpHTMLFile(basePath, compiledFile, fWinType.pszFile, gFileText, fFilePage);
    setUpHTMLFile(basePath, compiledFile, fWinType.pszHome, gHomeText, fHomePage);
    fWinType.fsToolBarFlags = getButtonValue();
    fWinType.fNotExpanded = static_cast<bool>(fNoExpand);
    fWinType.curNavType = static_cast<int>(getNavType());
    fWinType.tabpos = static_cast<int>(getTabPos());
    fWinType.pszJump1 = textOf(fJump1Title);
    fWinType.pszJump2 = textOf(fJump2Title);
    fWinType.pszUrlJump1 = textOf(fJump1URL);
    fWinType.pszUrlJump2 = textOf(fJump2URL);

    const char* page = nullptr;
    KelString pageHolder;
    if (!topic.isEmpty()) {
        // "Open_File" becomes "Open_File.html" for kelHTMLType and "Open_File.htm" for any other
        // value.
        topic += static_cast<int>(fFileType) == kelHTMLType ? ".html" : ".htm";
        setUpHTMLFile(basePath, compiledFile, page, pageHolder, topic);
    } else {
        setUpHTMLFile(basePath, compiledFile, page, pageHolder, fFilePage);
    }
    std::string target = page ? page : "";
    // The type name after ">" tells HTML Help which window to use, and it must be the name given
    // in pszType. An empty target stays empty, since the name alone would point to no page.
    if (!target.empty())
        target += std::string(">") + kWindowTypeName;
    gTopicText = KelString(target.c_str());

    // The first answers the window type's help window, when it has one.
    fHelpWindow = fHelpFunc(caller, nullptr, HH_SET_WIN_TYPE, static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(&fWinType)));
    // Noted at once, because the next call overwrites fHelpWindow, and a window missing from the
    // list would not keep the bridge loaded.
    noteHelpWindow(fHelpWindow);
    // Comes second because the target refers to the window type by name, and the call above is
    // what defines that type.
    fHelpWindow = fHelpFunc(caller, textOf(gTopicText), HH_DISPLAY_TOPIC, 0);
    noteHelpWindow(fHelpWindow);
}

// ==== class glue: the 46 settings

KEL_FNOFT_H(KelHTMLHelpViewer)
KEL_FNOFT_T(KelHTMLHelpViewer)
KEL_FNOFT_ET(KelHTMLHelpViewer)
KEL_FNOPT_H(KelHTMLHelpViewer, KelHelpViewer, 0)
KEL_FNOPT_T(KelHTMLHelpViewer)
KEL_FIOFT_H(KelHTMLHelpViewer)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 0)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 1)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 2)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 3)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 4)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<int>, 5)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 6)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 7)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 8)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<long>, 9)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 10)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 11)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 12)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 13)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 14)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 15)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 16)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 17)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 18)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 19)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 20)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 21)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 22)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 23)
KEL_FIOFT_V(KelHTMLHelpViewer, KelEnumT<KelHTMLHelpCurNavType>, 24)
KEL_FIOFT_V(KelHTMLHelpViewer, KelEnumT<KelHTMLHelpTabPos>, 25)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 26)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 27)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 28)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 29)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 30)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 31)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 32)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 33)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 34)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 35)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 36)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 37)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 38)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 39)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 40)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 41)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 42)
KEL_FIOFT_V(KelHTMLHelpViewer, KelString, 43)
KEL_FIOFT_V(KelHTMLHelpViewer, KelNum<bool>, 44)
KEL_FIOFT_V(KelHTMLHelpViewer, KelEnumT<KelHTMLFileExtensionType>, 45)
KEL_FIOFT_T(KelHTMLHelpViewer)
KEL_FIOFT_E(KelHTMLHelpViewer, fCaption)
KEL_FIOFT_E(KelHTMLHelpViewer, fWindowPosLeft)
KEL_FIOFT_E(KelHTMLHelpViewer, fWindowPosRight)
KEL_FIOFT_E(KelHTMLHelpViewer, fWindowPosBottom)
KEL_FIOFT_E(KelHTMLHelpViewer, fWindowPosTop)
KEL_FIOFT_E(KelHTMLHelpViewer, fNavWidth)
KEL_FIOFT_E(KelHTMLHelpViewer, fHTMLLeft)
KEL_FIOFT_E(KelHTMLHelpViewer, fHTMLRight)
KEL_FIOFT_E(KelHTMLHelpViewer, fHTMLBottom)
KEL_FIOFT_E(KelHTMLHelpViewer, fHTMLTop)
KEL_FIOFT_E(KelHTMLHelpViewer, fTableOfContentsPage)
KEL_FIOFT_E(KelHTMLHelpViewer, fIndexPage)
KEL_FIOFT_E(KelHTMLHelpViewer, fHomePage)
KEL_FIOFT_E(KelHTMLHelpViewer, fFilePage)
KEL_FIOFT_E(KelHTMLHelpViewer, fExpandButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fBackButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fForwardButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fStopButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fRefreshButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fHomeButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fJump1Button)
KEL_FIOFT_E(KelHTMLHelpViewer, fJump2Button)
KEL_FIOFT_E(KelHTMLHelpViewer, fOptionsButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fPrintButton)
KEL_FIOFT_E(KelHTMLHelpViewer, fNavType)
KEL_FIOFT_E(KelHTMLHelpViewer, fTabPosition)
KEL_FIOFT_E(KelHTMLHelpViewer, fJump1Title)
KEL_FIOFT_E(KelHTMLHelpViewer, fJump2Title)
KEL_FIOFT_E(KelHTMLHelpViewer, fJump1URL)
KEL_FIOFT_E(KelHTMLHelpViewer, fJump2URL)
KEL_FIOFT_E(KelHTMLHelpViewer, fOnTop)
KEL_FIOFT_E(KelHTMLHelpViewer, fNoTitleBar)
KEL_FIOFT_E(KelHTMLHelpViewer, fTriPane)
KEL_FIOFT_E(KelHTMLHelpViewer, fNotBText)
KEL_FIOFT_E(KelHTMLHelpViewer, fPostQuit)
KEL_FIOFT_E(KelHTMLHelpViewer, fTabSearch)
KEL_FIOFT_E(KelHTMLHelpViewer, fAutoSync)
KEL_FIOFT_E(KelHTMLHelpViewer, fTabHistory)
KEL_FIOFT_E(KelHTMLHelpViewer, fTabFavorites)
KEL_FIOFT_E(KelHTMLHelpViewer, fChangeTitle)
KEL_FIOFT_E(KelHTMLHelpViewer, fNavOnlyWindow)
KEL_FIOFT_E(KelHTMLHelpViewer, fNoToolbar)
KEL_FIOFT_E(KelHTMLHelpViewer, fProjectHTMLPath)
KEL_FIOFT_E(KelHTMLHelpViewer, fCompiledFile)
KEL_FIOFT_E(KelHTMLHelpViewer, fNoExpand)
KEL_FIOFT_E(KelHTMLHelpViewer, fFileType)
KEL_FIOFT_ET(KelHTMLHelpViewer)
KEL_FIOPT_H(KelHTMLHelpViewer, KelHelpViewer, 46)
KEL_FIOPT_E(KelHTMLHelpViewer, 0, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 1, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 2, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 3, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 4, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 5, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 6, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 7, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 8, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 9, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 10, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 11, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 12, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 13, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 14, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 15, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 16, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 17, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 18, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 19, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 20, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 21, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 22, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 23, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 24, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 25, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 26, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 27, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 28, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 29, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 30, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 31, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 32, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 33, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 34, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 35, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 36, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 37, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 38, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 39, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 40, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 41, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 42, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 43, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 44, 0)
KEL_FIOPT_E(KelHTMLHelpViewer, 45, 0)
KEL_FIOPT_T(KelHTMLHelpViewer)

KEL_CTC(KelHTMLHelpViewer, 0, KEL_VIEWS)
KEL_CREATE(KelHTMLHelpViewer)
KEL_GET_MO(KelHTMLHelpViewer)
