// The framework object: its tools and current framework, start-up and
// shut-down, the data source, client connections, the file operations'
// defaults, the history of opened files and its place in the registry, and
// the class glue.
#include <framewk.hpp>

#include <kelapp.hpp>
#include <kelclass.hpp>
#include <message.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/kernel.hpp>

#include <cctype>
#include <string>
#include <vector>

namespace {

void doNothing() { }
void noCleanUp(KelFramework*) { }
void noWindowPosition(KelObject*) { }

constexpr unsigned short kInternalProbe = 1024;
constexpr long kLabelPrefixLength = 3;

const char* textOf(const KelString& s)
{
    const char* text = s;
    return text ? text : "";
}

KelString message(unsigned int id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

KelString formatted(unsigned int id, const KelString& path)
{
    KelString text;
    text.formatKpjMessage(id, textOf(path));
    return text;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The path of a history label "&n path".
KelString pathOfLabel(const KelString& label)
{
    return label.get(kLabelPrefixLength, -1);
}

KelTable* tableAt(KelTable* table, const char* key)
{
    if (!table || table->getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return table->get(KelAtom(key));
}

// The number after the prefix when the name is the prefix followed by
// decimal digits only; -1 otherwise.
long numberAfter(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    long number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 100000000)
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

} // namespace

KelNum<bool> KelFramework::fFileNeedsSaving { false };
KelRef<KelFramework> KelFramework::fMainFrame;
int KelFramework::fArgc = 0;
char** KelFramework::fArgv = nullptr;
constinit KelHookSlot<void (*)()> KelFramework::fCutFunc { &doNothing };
constinit KelHookSlot<void (*)()> KelFramework::fCopyFunc { &doNothing };
constinit KelHookSlot<void (*)()> KelFramework::fPasteFunc { &doNothing };
constinit KelHookSlot<void (*)()> KelFramework::fUndoFunc { &doNothing };
constinit KelHookSlot<void (*)()> KelFramework::fRedoFunc { &doNothing };
constinit KelHookSlot<void (*)(KelFramework*)> KelFramework::fCleanUpFunc { &noCleanUp };
constinit KelHookSlot<void (*)(KelObject*)> saveDialogWindowPosFunc { &noWindowPosition };

// ==== construction

KelFramework::KelFramework() : fAbout(new KelAboutBox)
{
    becomeCurrent();
    fDialogArg.centerView();
    fDialogArg.fQuitOnExit = 1;
}

KelFramework::KelFramework(const KelFramework& other)
    : KelObject(other), fObjectSelected(other.fObjectSelected), fClipboardHasContents(other.fClipboardHasContents),
      fUndoBufferHasContents(other.fUndoBufferHasContents), fRedoBufferHasContents(other.fRedoBufferHasContents),
      fAbout(other.fAbout), fHistoryList(other.fHistoryList), fSaveTool(other.fSaveTool),
      fSaveAsTool(other.fSaveAsTool), fOpenTool(other.fOpenTool), fNewTool(other.fNewTool),
      fCloseTool(other.fCloseTool), fExitTool(other.fExitTool), fUndoTool(other.fUndoTool), fCutTool(other.fCutTool),
      fCopyTool(other.fCopyTool), fRedoTool(other.fRedoTool), fPasteTool(other.fPasteTool),
      fInspectTool(other.fInspectTool), fToolbarTool(other.fToolbarTool), fStatusObject(other.fStatusObject),
      fCurrentFilePath(other.fCurrentFilePath), fDialogArg(other.fDialogArg),
      fFrameworkDialog(other.fFrameworkDialog), fHelpViewer(other.fHelpViewer), fHistoryLength(other.fHistoryLength),
      fCompany(other.fCompany), fApplication(other.fApplication), fVersion(other.fVersion)
{
    becomeCurrent();
}

KelFramework::~KelFramework()
{
    fCleanUpFunc(this);
    disconnect(true, true);
    // A framework that ends while current must not stay current. One made
    // on the heap and deleted while that reference still counts it must
    // not be deleted a second time as the reference lets go: the count is
    // held over the release. (Ended by that very release, its count is 0
    // already and the release deletes nothing.)
    if (static_cast<KelFramework*>(fMainFrame) == this) {
        const bool counted = !isInline() && getRefCount() != 0;
        if (counted)
            incrementRefCount();
        fMainFrame = nullptr;
        if (counted)
            setRefCount(0);
    }
}

KelFramework& KelFramework::operator=(const KelFramework& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fObjectSelected = static_cast<bool>(other.fObjectSelected);
    fClipboardHasContents = static_cast<bool>(other.fClipboardHasContents);
    fUndoBufferHasContents = static_cast<bool>(other.fUndoBufferHasContents);
    fRedoBufferHasContents = static_cast<bool>(other.fRedoBufferHasContents);
    fAbout = other.fAbout;
    fHistoryList = other.fHistoryList;
    fStatusObject = other.fStatusObject;
    fCurrentFilePath = other.fCurrentFilePath;
    fDialogArg = other.fDialogArg;
    fFrameworkDialog = other.fFrameworkDialog;
    fHelpViewer = other.fHelpViewer;
    fHistoryLength = other.fHistoryLength;
    fCompany = other.fCompany;
    fApplication = other.fApplication;
    fVersion = other.fVersion;
    return *this;
}

void KelFramework::becomeCurrent()
{
    KelTool* tools[] = { &fSaveTool, &fSaveAsTool, &fOpenTool,   &fNewTool,    &fCloseTool,
                         &fExitTool, &fUndoTool,   &fCutTool,    &fCopyTool,   &fRedoTool,
                         &fPasteTool, &fInspectTool, &fToolbarTool };
    for (KelTool* tool : tools)
        tool->setToolFramework(this);
    fMainFrame = this;
    fHistoryList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelFramework::historyListSelectedCallback),
                                      this, kInternalProbe);
}

// ==== the hooks' defaults

void KelFramework::cut()
{
    fCutFunc();
}

void KelFramework::copy()
{
    fCopyFunc();
}

void KelFramework::paste()
{
    fPasteFunc();
}

void KelFramework::undo()
{
    fUndoFunc();
}

void KelFramework::redo()
{
    fRedoFunc();
}

void KelFramework::clear() { }
void KelFramework::selectAll() { }
void KelFramework::inspect() { }
void KelFramework::aboutToAssert() { }
void KelFramework::clientInit(KelClient*) { }
void KelFramework::clientDisconnected(KelClient*) { }

bool KelFramework::onIdle(long)
{
    return false;
}

bool KelFramework::canExitApplication()
{
    return true;
}

bool KelFramework::clientValidate(KelClient*)
{
    return true;
}

bool KelFramework::reportDatabaseMessage(const KelString&, long, const KelString&)
{
    return false;
}

bool KelFramework::currentFileNeedsSaving()
{
    return fFileNeedsSaving;
}

KelString KelFramework::getCloseFileSaveStr()
{
    return message(1008);
}

bool KelFramework::initOpenFile(KelFileInfo& info)
{
    info.setFilename(KelString("*.*"));
    return true;
}

bool KelFramework::initSaveFile(KelFileInfo& info, bool)
{
    info.setFilename(KelString("*.*"));
    return true;
}

void KelFramework::setupApplicationInfo(KelString& company, KelString& application, KelString& version)
{
    fCompany = company;
    fApplication = application;
    fVersion = version;
}

void KelFramework::initHelpViewer()
{
    if (KEL* application = KEL::KELp())
        fHelpViewer = dynamic_cast<KelObject*>(application->getDefaultHelpViewer());
}

void KelFramework::closeFile()
{
    disableFileTools();
}

void KelFramework::newFile()
{
    enableFileTools();
}

void KelFramework::saveAll()
{
    fSaveTool.startAction();
}

void KelFramework::closeAll()
{
    if (!fExitTool.isExiting())
        fCloseTool.startAction();
}

KelDialog* KelFramework::getFrameworkDialog()
{
    return fFrameworkDialog;
}

// ==== start-up and shut-down

bool KelFramework::init()
{
    KelString company(fCompany);
    KelString product(fApplication);
    KelString version(fVersion);
    kelGetApplicationInfo(company, product, version);
    setupApplicationInfo(company, product, version);
    if (CWinApp* application = AfxGetApp()) {
        const KelString key = fCompany + "\\" + fApplication + "\\" + fVersion;
        const KelString profile = fApplication + ".ini";
        application->twSetRegistryNames(textOf(key), textOf(profile));
    }
    if (!KEL::kelIsServerApp) {
        initHelpViewer();
        initToolbar();
    }
    const DWORD size = GetEnvironmentVariable("KEL_CLASSPATH", nullptr, 0);
    if (size > 0) {
        std::vector<char> value(size + 5);
        const DWORD length = GetEnvironmentVariable("KEL_CLASSPATH", value.data(), static_cast<DWORD>(value.size()));
        // Nothing is copied when the value grew between the two reads.
        if (length > 0 && length < value.size())
            SetEnvironmentVariable("CLASSPATH", value.data());
    }
    return true;
}

void KelFramework::initToolbar()
{
    KelRef<KelToolbarObject> toolbar(new KelToolbarObject(this, KelAtom("Standard Toolbar")));
    toolbar->fShowToolbar = true;
    toolbar->fToolbarName = "Standard";
    toolbar->fSizeStyle = 4ul;
    addToolbar(toolbar);
}

bool KelFramework::initDataSource()
{
    KelTable* project = KEL::getProjectDescriptor(nullptr);
    if (!project)
        return true;
    bool result = true;
    if (KelTable* database = tableAt(project, "Database")) {
        KelAtom className = KEL_NIL_ATOM;
        if (database->entryExists(KelAtom("Class Name")))
            database->get(KelAtom("Class Name")).getAtom(className);
        KelProbeObject* made = KelMetaObject::createFromName(className, nullptr);
        auto* source = dynamic_cast<KelDataSource*>(made);
        if (!source) {
            if (made) {
                made->incrementRefCount();
                made->decrementRefCount();
            }
            return false;
        }
        fDataSource = source;
        // The source's own reading of the table: its name (where the
        // database is), the user name and the password.
        source->setProperties(*database);
        if (!source->initDataSrc(2)) {
            fDataSource = nullptr;
            return false;
        }
    }
    if (fDataSource && kelGetMetaObject()->getPersistent()) {
        if (!fDataSource->getRoot(this, KelString("Framework")))
            fDataSource->addRoot(KelString("Framework"), this);
    }
    return result;
}

void KelFramework::shutdownDataSource()
{
    if (fDataSource && kelGetMetaObject()->getPersistent())
        update(static_cast<KelDataSource*>(fDataSource));
    fDataSource = nullptr;
}

void KelFramework::startup()
{
    if (argc() < 2 || !argv()) {
        restoreRegHistoryList(true);
        return;
    }
    restoreRegHistoryList(false);
    const KelFilePath path(argv()[1]);
    if (!path.fileExists()) {
        KelMessage missing(formatted(1001, path), message(1002), kelOkButtons, 1);
        missing.display();
        return;
    }
    KelFileInfo info;
    info.setFilePath(path, 0);
    if (validateFileOpen(info))
        openFile(info, true);
}

void KelFramework::shutdown()
{
    closeAll();
    shutdownDataSource();
    fToolbarTool.fToolbarList.removeAll();
    fFrameworkDialog = nullptr;
}

void KelFramework::exitApplication()
{
    saveRegHistoryList();
    saveDialogWindowPosFunc(static_cast<KelDialog*>(fFrameworkDialog));
}

KelAtom KelFramework::getView(KelDialogType type)
{
    const KelAtom view = getDefaultView(type);
    if (view != KEL_NIL_ATOM)
        return view;
    for (KelSuperClassIterator classes(kelGetMetaObject()->className(), true); !classes.isDone(); classes.next()) {
        KelMetaObject* meta = classes.getCurrent();
        if (!meta)
            continue;
        const KelAtom found = meta->getDefaultView(static_cast<KelInteractorType>(0), false,
                                                   static_cast<KelDialogType>(0), true);
        if (found != KEL_NIL_ATOM)
            return found;
    }
    return KEL_NIL_ATOM;
}

void KelFramework::clientConnected(KelClient* client, KelClientInfo* info)
{
    KelTable* defaults = tableAt(tableAt(KEL::getResourceTable(), "Project"), "Client Connection Defaults");
    if (!defaults || !info)
        return;
    if (defaults->entryExists(KelAtom("First Object's Class"))) {
        KelAtom className = KEL_NIL_ATOM;
        defaults->get(KelAtom("First Object's Class")).getAtom(className);
        KelProbeObject* made = KelMetaObject::createFromName(className, nullptr);
        if (auto* object = dynamic_cast<KelObject*>(made)) {
            info->fObject = object;
            if (client)
                client->fInitialObject = object;
        } else if (made) {
            made->incrementRefCount();
            made->decrementRefCount();
        }
    }
    if (KelTable* initial = tableAt(defaults, "Initial Dialog"))
        info->fDialogArg.setProperties(*initial);
}

void KelFramework::editFramework()
{
    KelClientInfo info;
    info.fObject = this;
    info.fDialogArg.fDialogName = getView(static_cast<KelDialogType>(0));
    info.fDialogArg.fValidateFunc = &kelValidateAppClose;
    info.fDialogArg.centerView();
    KelLocalClient* local = KelClient::localClient();
    clientConnected(local, &info);
    if (!info.fObject)
        info.fObject = this;
    fDialogArg = info.fDialogArg;
    if (!info.fObject->isA(KelAtom("KelFramework")) && fDialogArg.fValidateFunc == &kelValidateAppClose)
        fDialogArg.fValidateFunc = &kelDefaultValidateAppClose;
    fFrameworkDialog = info.fObject->createDialog(fDialogArg);
    if (local)
        local->setFirstDialog(fFrameworkDialog);
}

bool kelValidateAppClose(void*, KelDialog*, KelObject* framework, KelDialogReason reason)
{
    if (reason == kelApplyCallback)
        return true;
    auto* owner = dynamic_cast<KelFramework*>(framework);
    if (!owner)
        return true;
    owner->fExitTool.activateAction();
    return owner->fExitTool.messageResponse() != kelResponseCancel;
}

bool kelDefaultValidateAppClose(void*, KelDialog*, KelObject*, KelDialogReason)
{
    return true;
}

// ==== toolbars

void KelFramework::addToolbar(KelRef<KelToolbarObject>& toolbar)
{
    fToolbarTool.addToolbar(toolbar);
}

void KelFramework::addToolbarObject(KelRef<KelObject>& object, const KelAtomString& dockViewName)
{
    KelRef<KelToolbarObject> toolbar(new KelToolbarObject(object, dockViewName.getValue(nullptr)));
    addToolbar(toolbar);
}

bool KelFramework::removeToolbar(KelRef<KelToolbarObject>& toolbar)
{
    return fToolbarTool.removeToolbar(toolbar, false);
}

bool KelFramework::removeToolbarObject(KelRef<KelObject>& object, const KelAtomString& dockViewName)
{
    KelToolbarObject probe(object, dockViewName.getValue(nullptr));
    return fToolbarTool.removeToolbar(&probe, true);
}

// ==== files

bool KelFramework::validateFileOpen(KelFileInfo& info)
{
    const KelFilePath path = info.getFilePath(0);
    if (!path.fileIsWritable() && !info.fCancelled) {
        kelBeep(kelExclamationBeep);
        KelMessage warning(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, formatted(1005, path),
                           message(1004), 0);
        warning.display();
    }
    return true;
}

bool KelFramework::validateFileSave(KelFileInfo& info, bool)
{
    const KelFilePath path = info.getFilePath(0);
    if (path.fileIsWritable() || info.fCancelled)
        return true;
    kelBeep(kelExclamationBeep);
    KelMessage refusal(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, formatted(1006, path),
                       message(1007), 0);
    refusal.display();
    return false;
}

void KelFramework::openFile(KelFileInfo& info, bool addToHistory)
{
    const KelFilePath path = info.getFilePath(0);
    if (addToHistory) {
        KelString whole = path.getWholePath();
        setHistoryString(whole);
    }
    KelSaveAsTool::fCurrentFilePath = path;
    enableFileTools();
}

bool KelFramework::saveFile(KelFileInfo& info, bool addToHistory, bool)
{
    if (addToHistory) {
        KelString whole = info.getFilePath(0).getWholePath();
        setHistoryString(whole);
    }
    return true;
}

void KelFramework::enableFileTools()
{
    fSaveAsTool.fEnabled = true;
    fCloseTool.fEnabled = true;
    fInspectTool.fEnabled = true;
    fSaveTool.fEnabled = currentFileNeedsSaving();
}

void KelFramework::disableFileTools()
{
    fSaveAsTool.fEnabled = false;
    fCloseTool.fEnabled = false;
    fInspectTool.fEnabled = false;
    fSaveTool.fEnabled = false;
}

bool KelFramework::validateCloseFile(KelCloseTool* tool)
{
    if (!tool)
        return true;
    const bool cancellable = tool->fCanCancel;
    KelMessage question(nullptr, kelExclamationIcon, cancellable ? kelYesNoCancelButtons : kelYesNoButtons,
                        kelApplicationModal, getCloseFileSaveStr(), message(1009), 0);
    const KelMessageBoxResponse answer = question.display();
    tool->messageResponse(answer);
    return !(cancellable && answer == kelResponseCancel);
}

// ==== the registry

KelRef<KelRegistryTable> KelFramework::getRegistryTable()
{
    KelRef<KelRegistryTable> software(new KelRegistryTable(KelString("Software"), HKEY_CURRENT_USER));
    return KelRef<KelRegistryTable>(new KelRegistryTable(fCompany, fApplication, fVersion, software));
}

KelPrimitiveArray<KelString>& KelFramework::getRegStringList(const KelString& key, KelPrimitiveArray<KelString>& list,
                                                             KelString& prefix)
{
    KelRef<KelRegistryTable> table = getRegistryTable();
    table->pushKey(key);
    const std::string start = textOf(prefix);
    for (KelRegistryValueIterator values(table, true); !values.isDone(); values.next()) {
        const std::string name = textOf(values.getCurrentName());
        if (name.compare(0, start.size(), start) == 0)
            list.add(KelString(values.getCurrent()));
    }
    return list;
}

void KelFramework::setRegStringList(const KelString& key, KelPrimitiveArray<KelString>& list, KelString& prefix)
{
    KelRef<KelRegistryTable> table = getRegistryTable();
    table->pushKey(key);
    const std::string start = textOf(prefix);
    const long count = list.length();
    for (long i = 0; i < count; ++i)
        table->setRegString(KelString((start + std::to_string(i)).c_str()), KelString(list.elementAt(i)));
    // A shorter list must not read back with the longer one's tail.
    std::vector<KelString> stale;
    for (KelRegistryValueIterator values(table, true); !values.isDone(); values.next()) {
        if (numberAfter(textOf(values.getCurrentName()), start) >= count)
            stale.push_back(values.getCurrentName());
    }
    for (const KelString& name : stale)
        table->removeValue(name);
}

bool KelFramework::windowBoundsExist(KelString& name)
{
    KelRef<KelRegistryTable> table = getRegistryTable();
    if (!table->localKeyExists(KelString("Window Position")))
        return false;
    table->pushKey(KelString("Window Position"));
    if (!table->localKeyExists(name))
        return false;
    table->pushKey(name);
    return table->valueExists(KelString("Left"), false) || table->valueExists(KelString("Left"), true);
}

// ==== the history of opened files

void KelFramework::setHistoryString(KelString& path)
{
    const std::string wanted = textOf(path);
    for (long i = 0; i < fHistoryList.length(); ++i) {
        if (sameIgnoringCase(textOf(pathOfLabel(KelString(fHistoryList.elementAt(i)))), wanted)) {
            fHistoryList.removeAt(i);
            break;
        }
    }
    fHistoryList.insertAt(0, KelString("&1 ") + path);
    while (fHistoryList.length() > fHistoryLength && fHistoryLength >= 0)
        fHistoryList.removeAt(fHistoryLength);
    for (long i = 1; i < fHistoryList.length() && i < 9; ++i) {
        KelString label(fHistoryList.elementAt(i));
        label.set(1, static_cast<char>('1' + i), 1);
        fHistoryList.setAt(i, label);
    }
}

void KelFramework::saveRegHistoryList()
{
    KelPrimitiveArray<KelString> paths;
    for (long i = 0; i < fHistoryList.length(); ++i)
        paths.add(pathOfLabel(KelString(fHistoryList.elementAt(i))));
    KelString prefix("File");
    setRegStringList(KelString("History List"), paths, prefix);
}

void KelFramework::restoreRegHistoryList(bool select)
{
    KelPrimitiveArray<KelString> paths;
    KelString prefix("File");
    getRegStringList(KelString("History List"), paths, prefix);
    for (long i = paths.length() - 1; i >= 0; --i) {
        KelString path(paths.elementAt(i));
        if (KelFilePath(path).fileExists())
            setHistoryString(path);
    }
    if (select)
        fHistoryList.singleSelectAt(0);
}

void KelFramework::historyListSelectedCallback(KelProbeObject*)
{
    const long index = fHistoryList.fSelectedAt.getValue(nullptr);
    if (index < 0 || index >= fHistoryList.length())
        return;
    KelString path = pathOfLabel(KelString(fHistoryList.elementAt(index)));
    fHistoryList.removeAt(index);
    if (!KelFilePath(path).fileExists()) {
        KelMessage missing(fFrameworkDialog, kelExclamationIcon, kelOkButtons, kelApplicationModal, message(1003),
                           message(1004), 0);
        missing.display();
        return;
    }
    setHistoryString(path);
    historyListSelected(path);
}

void KelFramework::historyListSelected(KelString& path)
{
    KelFileInfo info;
    info.setFilePath(KelFilePath(path), 0);
    if (!validateFileOpen(info))
        return;
    fCloseTool.activateAction();
    if (fCloseTool.messageResponse() != kelResponseCancel)
        openFile(info, false);
}

// ==== class glue: the four flags, the about box, the history, the tools,
// the needs-saving flag, the status object and the file's path; the
// operations that menus and tools call by name

KEL_BND()

KEL_FNOFT_H(KelFramework)
KEL_FNOFT_V(KelFramework, void, (), 0)
KEL_FNOFT_V(KelFramework, void, (), 1)
KEL_FNOFT_V(KelFramework, void, (), 2)
KEL_FNOFT_V(KelFramework, void, (), 3)
KEL_FNOFT_V(KelFramework, void, (), 4)
KEL_FNOFT_V(KelFramework, void, (), 5)
KEL_FNOFT_V(KelFramework, void, (), 6)
KEL_FNOFT_V(KelFramework, bool, (KelRef<KelObject>&, const KelAtomString&), 7)
KEL_FNOFT_V(KelFramework, bool, (KelRef<KelToolbarObject>&), 8)
KEL_FNOFT_V(KelFramework, bool, (KelFileInfo&), 9)
KEL_FNOFT_V(KelFramework, void, (KelFileInfo&, bool), 10)
KEL_FNOFT_V(KelFramework, void, (), 11)
KEL_FNOFT_V(KelFramework, void, (), 12)
KEL_FNOFT_V(KelFramework, void, (), 13)
KEL_FNOFT_V(KelFramework, void, (), 14)
KEL_FNOFT_V(KelFramework, void, (), 15)
KEL_FNOFT_V(KelFramework, KelString, (), 16)
KEL_FNOFT_V(KelFramework, void, (), 17)
KEL_FNOFT_V(KelFramework, void, (), 18)
KEL_FNOFT_V(KelFramework, bool, (KelCloseTool*), 19)
KEL_FNOFT_V(KelFramework, bool, (KelFileInfo&), 20)
KEL_FNOFT_V(KelFramework, bool, (KelFileInfo&, bool), 21)
KEL_FNOFT_V(KelFramework, bool, (KelFileInfo&, bool), 22)
KEL_FNOFT_V(KelFramework, bool, (KelFileInfo&, bool, bool), 23)
KEL_FNOFT_V(KelFramework, void, (KelRef<KelObject>&, const KelAtomString&), 24)
KEL_FNOFT_V(KelFramework, void, (KelRef<KelToolbarObject>&), 25)
KEL_FNOFT_V(KelFramework, bool, (), 26)
KEL_FNOFT_V(KelFramework, void, (), 27)
KEL_FNOFT_T(KelFramework)
KEL_FNOFT_E(KelFramework, cut, kelAdapter)
KEL_FNOFT_E(KelFramework, copy, kelAdapter)
KEL_FNOFT_E(KelFramework, paste, kelAdapter)
KEL_FNOFT_E(KelFramework, undo, kelAdapter)
KEL_FNOFT_E(KelFramework, redo, kelAdapter)
KEL_FNOFT_E(KelFramework, clear, kelAdapter)
KEL_FNOFT_E(KelFramework, selectAll, kelAdapter)
KEL_FNOFT_E(KelFramework, removeToolbarObject, kelAdapter)
KEL_FNOFT_E(KelFramework, removeToolbar, kelAdapter)
KEL_FNOFT_E(KelFramework, initOpenFile, kelAdapter)
KEL_FNOFT_E(KelFramework, openFile, kelAdapter)
KEL_FNOFT_E(KelFramework, saveAll, kelAdapter)
KEL_FNOFT_E(KelFramework, closeAll, kelAdapter)
KEL_FNOFT_E(KelFramework, closeFile, kelAdapter)
KEL_FNOFT_E(KelFramework, newFile, kelAdapter)
KEL_FNOFT_E(KelFramework, inspect, kelAdapter)
KEL_FNOFT_E(KelFramework, getCloseFileSaveStr, kelAdapter)
KEL_FNOFT_E(KelFramework, disableFileTools, kelAdapter)
KEL_FNOFT_E(KelFramework, enableFileTools, kelAdapter)
KEL_FNOFT_E(KelFramework, validateCloseFile, kelAdapter)
KEL_FNOFT_E(KelFramework, validateFileOpen, kelAdapter)
KEL_FNOFT_E(KelFramework, validateFileSave, kelAdapter)
KEL_FNOFT_E(KelFramework, initSaveFile, kelAdapter)
KEL_FNOFT_E(KelFramework, saveFile, kelAdapter)
KEL_FNOFT_E(KelFramework, addToolbarObject, kelAdapter)
KEL_FNOFT_E(KelFramework, addToolbar, kelAdapter)
KEL_FNOFT_E(KelFramework, currentFileNeedsSaving, kelAdapter)
KEL_FNOFT_E(KelFramework, aboutToAssert, kelAdapter)
KEL_FNOFT_ET(KelFramework)
KEL_FNOPT_H(KelFramework, KelObject, 28)
KEL_FNOPT_E(KelFramework, 0)
KEL_FNOPT_E(KelFramework, 1)
KEL_FNOPT_E(KelFramework, 2)
KEL_FNOPT_E(KelFramework, 3)
KEL_FNOPT_E(KelFramework, 4)
KEL_FNOPT_E(KelFramework, 5)
KEL_FNOPT_E(KelFramework, 6)
KEL_FNOPT_E(KelFramework, 7)
KEL_FNOPT_E(KelFramework, 8)
KEL_FNOPT_E(KelFramework, 9)
KEL_FNOPT_E(KelFramework, 10)
KEL_FNOPT_E(KelFramework, 11)
KEL_FNOPT_E(KelFramework, 12)
KEL_FNOPT_E(KelFramework, 13)
KEL_FNOPT_E(KelFramework, 14)
KEL_FNOPT_E(KelFramework, 15)
KEL_FNOPT_E(KelFramework, 16)
KEL_FNOPT_E(KelFramework, 17)
KEL_FNOPT_E(KelFramework, 18)
KEL_FNOPT_E(KelFramework, 19)
KEL_FNOPT_E(KelFramework, 20)
KEL_FNOPT_E(KelFramework, 21)
KEL_FNOPT_E(KelFramework, 22)
KEL_FNOPT_E(KelFramework, 23)
KEL_FNOPT_E(KelFramework, 24)
KEL_FNOPT_E(KelFramework, 25)
KEL_FNOPT_E(KelFramework, 26)
KEL_FNOPT_E(KelFramework, 27)
KEL_FNOPT_T(KelFramework)
KEL_FIOFT_H(KelFramework)
KEL_FIOFT_V(KelFramework, KelNum<bool>, 0)
KEL_FIOFT_V(KelFramework, KelNum<bool>, 1)
KEL_FIOFT_V(KelFramework, KelNum<bool>, 2)
KEL_FIOFT_V(KelFramework, KelNum<bool>, 3)
KEL_FIOFT_V(KelFramework, KelRef<KelAboutBox>, 4)
KEL_FIOFT_V(KelFramework, KelPrimitiveArray<KelString>, 5)
KEL_FIOFT_V(KelFramework, KelSaveTool, 6)
KEL_FIOFT_V(KelFramework, KelSaveAsTool, 7)
KEL_FIOFT_V(KelFramework, KelOpenTool, 8)
KEL_FIOFT_V(KelFramework, KelNewTool, 9)
KEL_FIOFT_V(KelFramework, KelCloseTool, 10)
KEL_FIOFT_V(KelFramework, KelExitTool, 11)
KEL_FIOFT_V(KelFramework, KelUndoTool, 12)
KEL_FIOFT_V(KelFramework, KelCutTool, 13)
KEL_FIOFT_V(KelFramework, KelCopyTool, 14)
KEL_FIOFT_V(KelFramework, KelRedoTool, 15)
KEL_FIOFT_V(KelFramework, KelPasteTool, 16)
KEL_FIOFT_SV(KelFramework, KelNum<bool>, 17)
KEL_FIOFT_V(KelFramework, KelInspectTool, 18)
KEL_FIOFT_V(KelFramework, KelToolbarTool, 19)
KEL_FIOFT_V(KelFramework, KelStatusObject, 20)
KEL_FIOFT_V(KelFramework, KelString, 21)
KEL_FIOFT_T(KelFramework)
KEL_FIOFT_E(KelFramework, fObjectSelected)
KEL_FIOFT_E(KelFramework, fClipboardHasContents)
KEL_FIOFT_E(KelFramework, fUndoBufferHasContents)
KEL_FIOFT_E(KelFramework, fRedoBufferHasContents)
KEL_FIOFT_E(KelFramework, fAbout)
KEL_FIOFT_E(KelFramework, fHistoryList)
KEL_FIOFT_E(KelFramework, fSaveTool)
KEL_FIOFT_E(KelFramework, fSaveAsTool)
KEL_FIOFT_E(KelFramework, fOpenTool)
KEL_FIOFT_E(KelFramework, fNewTool)
KEL_FIOFT_E(KelFramework, fCloseTool)
KEL_FIOFT_E(KelFramework, fExitTool)
KEL_FIOFT_E(KelFramework, fUndoTool)
KEL_FIOFT_E(KelFramework, fCutTool)
KEL_FIOFT_E(KelFramework, fCopyTool)
KEL_FIOFT_E(KelFramework, fRedoTool)
KEL_FIOFT_E(KelFramework, fPasteTool)
KEL_FIOFT_E(KelFramework, fFileNeedsSaving)
KEL_FIOFT_E(KelFramework, fInspectTool)
KEL_FIOFT_E(KelFramework, fToolbarTool)
KEL_FIOFT_E(KelFramework, fStatusObject)
KEL_FIOFT_E(KelFramework, fCurrentFilePath)
KEL_FIOFT_ET(KelFramework)
KEL_FIOPT_H(KelFramework, KelObject, 22)
KEL_FIOPT_E(KelFramework, 0, 0)
KEL_FIOPT_E(KelFramework, 1, 0)
KEL_FIOPT_E(KelFramework, 2, 0)
KEL_FIOPT_E(KelFramework, 3, 0)
KEL_FIOPT_E(KelFramework, 4, 0)
KEL_FIOPT_E(KelFramework, 5, 0)
KEL_FIOPT_E(KelFramework, 6, 0)
KEL_FIOPT_E(KelFramework, 7, 0)
KEL_FIOPT_E(KelFramework, 8, 0)
KEL_FIOPT_E(KelFramework, 9, 0)
KEL_FIOPT_E(KelFramework, 10, 0)
KEL_FIOPT_E(KelFramework, 11, 0)
KEL_FIOPT_E(KelFramework, 12, 0)
KEL_FIOPT_E(KelFramework, 13, 0)
KEL_FIOPT_E(KelFramework, 14, 0)
KEL_FIOPT_E(KelFramework, 15, 0)
KEL_FIOPT_E(KelFramework, 16, 0)
KEL_FIOPT_E(KelFramework, 17, 1)
KEL_FIOPT_E(KelFramework, 18, 0)
KEL_FIOPT_E(KelFramework, 19, 0)
KEL_FIOPT_E(KelFramework, 20, 0)
KEL_FIOPT_E(KelFramework, 21, 0)
KEL_FIOPT_T(KelFramework)

KEL_CTC(KelFramework, 0, KEL_OBJECT)
KEL_CREATE(KelFramework)
KEL_GET_MO(KelFramework)
