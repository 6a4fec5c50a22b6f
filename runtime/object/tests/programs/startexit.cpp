// A framework program that the application tests start on their own, in
// two roles.
//
//   startexit -rkel TABLE [ARGUMENT...]
//     Starts as an application from the table file, whose "Project" names
//     the framework class registered here; another thread asks for a
//     deletion and, once it ran at idle, for the quit. Every step of the
//     start and of the exit that can be seen from outside is written to
//     standard output, one line each.
//
//     With "NoteFramework" as the framework class, the project's "Database"
//     table names the data source, and the first argument is stored in it
//     as one ServedNote.
//
//   startexit -skelTHREAD --serve
//     Starts as the application server starts an application and serves
//     the thin clients it hands over until the server's quit message. With
//     TW_SERVED_DATABASE set to an ODBC connection string, its data source
//     is the ODBC data source on that database, and each thin client that
//     connects is stored there as one ServedNote holding its greeting.
//
//   startexit --post TITLE THREAD ADDRESS
//     Finds the IPC window of that title and posts to the application what
//     another local process might: the server's announcement and quit, the
//     three pointer-carrying messages with ADDRESS, and last the registered
//     message "IPC TEST PING" (5, 6) to the window. Exit code 1: no window;
//     2: a post failed.
#include <client.hpp>
#include <datasource.hpp>
#include <framewk.hpp>
#include <kelappbase.hpp>
#include <kelmessages.hpp>
#include <keldata.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <objectregister.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>
#include <platform/winsock.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void logLine(const std::string& text)
{
    const std::string line = text + "\n";
    const ssize_t written = ::write(1, line.data(), line.size());
    (void)written;
}

std::atomic<bool> gIdleDeletionRan { false };

// A probe object that says when it goes.
class Marker : public KelProbeObject {
public:
    explicit Marker(const char* name) : fName(name) { }
    ~Marker() override
    {
        logLine(std::string("deleted ") + fName);
        if (std::strcmp(fName, "idle value") == 0)
            gIdleDeletionRan = true;
    }
    const char* fName;
};

class LogDataMgr : public KelDBDataMgr {
public:
    void detach(KelObject*) override { logLine("the data manager let the framework go"); }
};

class LogDataSource : public KelDataSource {
public:
    ~LogDataSource() override { logLine("data source released (sockets " + std::to_string(twWinsockStartCount()) + ")"); }
    KelDBDataMgr* getDataMgr() override { return &fManager; }
    LogDataMgr fManager;
};

class LogClient : public KelClient {
public:
    LogClient() : KelClient(28) { }
    ~LogClient() override { logLine("client released"); }
};

// Shows the framework in the client; the framework's disconnection closes it.
class LogDialog : public KelDialog {
public:
    LogDialog(KelClient* client, KelObject* object) : KelDialog(client), fObject(object) { }
    KelObject* getObject() override { return fObject; }
    void close(KelCloseType) override
    {
        logLine("disconnect closed the framework's dialog");
        if (fParentClient)
            fParentClient->fDialogs.removeAt(fParentClient->findDialog(this));
    }
    KelObject* fObject;
};

WNDPROC gIPCProcedure = nullptr;

// Stands in front of the IPC window's own procedure to see it go.
LRESULT CALLBACK watchIPCWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        logLine("IPC window destroyed (sockets " + std::to_string(twWinsockStartCount()) + ")");
    return CallWindowProc(gIPCProcedure, window, message, wParam, lParam);
}

} // namespace

// What a thin client leaves in the database: the greeting it chose.
class ServedNote : public KelObject {
public:
    ServedNote() = default;
    ServedNote(const ServedNote& other) : KelObject(other) { }
    ~ServedNote() override { disconnect(true, true); }
    ServedNote& operator=(const ServedNote& other)
    {
        KelObject::operator=(other);
        return *this;
    }

    KEL_GET_SDO(ServedNote)
    KEL_SET_EQUALTO(ServedNote)

    KelString fText;
};

KEL_FNOFT_H(ServedNote)
KEL_FNOFT_T(ServedNote)
KEL_FNOFT_ET(ServedNote)
KEL_FNOPT_H(ServedNote, KelObject, 0)
KEL_FNOPT_T(ServedNote)
KEL_FIOFT_H(ServedNote)
KEL_FIOFT_V(ServedNote, KelString, 0)
KEL_FIOFT_T(ServedNote)
KEL_FIOFT_E(ServedNote, fText)
KEL_FIOFT_ET(ServedNote)
KEL_FIOPT_H(ServedNote, KelObject, 1)
KEL_FIOPT_E(ServedNote, 0, 0)
KEL_FIOPT_T(ServedNote)

KEL_CTC(ServedNote, 0, STARTEXIT)
KEL_CREATE(ServedNote)
KEL_GET_MO(ServedNote)

namespace {

// The ODBC data source on the database the environment names, initialised;
// null when none is named or it cannot be had. A database server that has
// just started may refuse logins a moment.
KelDataSource* servedDatabase()
{
    const char* connection = std::getenv("TW_SERVED_DATABASE");
    if (!connection || !*connection)
        return nullptr;
    KelProbeObject* made = KelMetaObject::createFromName(KelAtom("KelODBCDataSource"), nullptr);
    auto* source = dynamic_cast<KelDataSource*>(made);
    if (!source) {
        if (made) {
            made->incrementRefCount();
            made->decrementRefCount();
        }
        return nullptr;
    }
    source->fName = KelString(connection);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (source->initDataSrc(2))
            return source;
        Sleep(100);
    }
    source->incrementRefCount();
    source->decrementRefCount();
    return nullptr;
}

} // namespace

class ExitLogFramework : public KelFramework {
public:
    ExitLogFramework() = default;
    ExitLogFramework(const ExitLogFramework&) = default;
    ExitLogFramework& operator=(const ExitLogFramework&) = default;
    ~ExitLogFramework() override
    {
        logLine("framework released (clients listed " + std::to_string(KelClient::fClients.length()) + ")");
    }

    bool init() override
    {
        logLine("init ExitLogFramework");
        return KelFramework::init();
    }
    bool initDataSource() override
    {
        setDataSource(new LogDataSource);
        // Persistent in the first data source: a disconnection that is let
        // see it would detach the framework from its data manager.
        setPersistentInfo(1);
        logLine("initDataSource");
        return true;
    }
    void startup() override
    {
        KelFramework::startup();
        std::string line = "startup";
        for (int i = 1; i < argc(); ++i)
            line += std::string(" ") + argv()[i];
        logLine(line);
        fClient = new LogClient;
        fClient->addDialog(new LogDialog(fClient, this));
    }
    void exitApplication() override
    {
        logLine("exitApplication");
        KelFramework::exitApplication();
        // A deletion asked for while exiting is read by the pumping below
        // and runs with the deferred ones of the exit.
        kelPostDeleteThisObject(new Marker("exit object"));
        if (KEL* app = KEL::KELp())
            app->eatMessages(200);
    }
    void shutdown() override
    {
        logLine("shutdown (persistent info " + std::to_string(getPersistentInfo()) + ")");
        KelFramework::shutdown();
    }

    KelClient* fClient { nullptr };

    KEL_GET_SDO(ExitLogFramework)
    KEL_SET_EQUALTO(ExitLogFramework)
};

KEL_GLUE_WITHOUT_MEMBERS(ExitLogFramework, KelFramework, STARTEXIT)

// The framework of a served program with a database: each thin client that
// connects leaves its greeting as one note.
class ServedFramework : public KelFramework {
public:
    ServedFramework() = default;
    ServedFramework(const ServedFramework&) = default;
    ServedFramework& operator=(const ServedFramework&) = default;

    bool initDataSource() override
    {
        KelDataSource* database = servedDatabase();
        if (!database)
            return false;
        setDataSource(database);
        return true;
    }
    void clientInit(KelClient* client) override
    {
        KelFramework::clientInit(client);
        if (!client || client->fGreeting.length() == 0)
            return;
        KelRef<ServedNote> note(new ServedNote);
        note->fText = client->fGreeting;
        note->update(getDataSource());
        // What each client left, for a test to show when a note is missing.
        if (const char* log = std::getenv("TW_SERVED_NOTES_LOG"); log && *log) {
            const std::string line = std::to_string(::getpid()) + " " + std::string(static_cast<const char*>(client->fGreeting)) + " -> "
                + std::to_string(note->dbGetId()) + "\n";
            if (FILE* file = std::fopen(log, "a")) {
                std::fputs(line.c_str(), file);
                std::fclose(file);
            }
        }
    }

    KEL_GET_SDO(ServedFramework)
    KEL_SET_EQUALTO(ServedFramework)
};

KEL_GLUE_WITHOUT_MEMBERS(ServedFramework, KelFramework, STARTEXIT)

// The framework of a project whose "Database" table names its data source:
// the framework's own start makes the source from that table, and the
// program's first argument is stored as one note.
class NoteFramework : public KelFramework {
public:
    NoteFramework() = default;
    NoteFramework(const NoteFramework&) = default;
    NoteFramework& operator=(const NoteFramework&) = default;

    bool initDataSource() override
    {
        const bool made = KelFramework::initDataSource();
        logLine(made ? "data source opened" : "data source refused");
        return made;
    }
    // The base's start would open the argument as a document.
    void startup() override
    {
        KelDataSource* source = getDataSource();
        if (!source) {
            logLine("no data source");
            return;
        }
        KelRef<ServedNote> note(new ServedNote);
        note->fText = KelString(argc() > 1 ? argv()[1] : "");
        note->update(source);
        logLine("stored note " + std::to_string(note->dbGetId()));
    }

    KEL_GET_SDO(NoteFramework)
    KEL_SET_EQUALTO(NoteFramework)
};

KEL_GLUE_WITHOUT_MEMBERS(NoteFramework, KelFramework, STARTEXIT)

namespace {

class ExitLogApp : public KELAppBase {
public:
    ExitLogApp() : KELAppBase("startexit") { }
};

// Served, the framework is the fork's own, or the one with a database when
// the environment names one.
class ServedApp : public ExitLogApp {
protected:
    void* createFramework() override
    {
        if (const char* database = std::getenv("TW_SERVED_DATABASE"); database && *database)
            return new ServedFramework;
        return ExitLogApp::createFramework();
    }
};

int runApplication()
{
    ExitLogApp app;
    // No main window: the loop runs until the quit.
    AfxOleSetUserCtrl(FALSE);
    const BOOL started = app.InitInstance();
    logLine(started ? "started" : "start failed");
    if (!started)
        return app.ExitInstance() + 10;
    HWND ipc = KELAppBase::ipcWindow();
    if (ipc)
        gIPCProcedure = reinterpret_cast<WNDPROC>(SetWindowLong(ipc, GWL_WNDPROC, reinterpret_cast<LONG>(watchIPCWindow)));

    const DWORD mainThread = GetCurrentThreadId();
    std::thread other([mainThread] {
        kelPostDeleteThis(new KelData(static_cast<KelProbeObject*>(new Marker("idle value"))));
        for (int i = 0; i < 500 && !gIdleDeletionRan; ++i)
            Sleep(10);
        if (!gIdleDeletionRan)
            logLine("no deletion at idle");
        PostThreadMessage(mainThread, WM_QUIT, 0, 0);
    });
    const int code = app.Run();
    other.join();
    WNDCLASSEX registered {};
    registered.cbSize = sizeof registered;
    const bool classLeft = GetClassInfoEx(GetModuleHandle(nullptr), kelIPCWindowClassName, &registered);
    logLine(classLeft ? "IPC class still registered" : "IPC class unregistered");
    logLine("exit " + std::to_string(code));
    return code;
}

// Serves thin clients as the application server starts it: it has no quit
// of its own and ends at the server's quit message.
int serve()
{
    ServedApp app;
    AfxOleSetUserCtrl(FALSE);
    if (!app.InitInstance())
        return app.ExitInstance() + 10;
    const int code = app.Run();
    logLine("exit " + std::to_string(code));
    return code;
}

int post(const char* title, const char* thread, const char* address)
{
    HWND found = FindWindow(kelIPCWindowClassName, title);
    if (!found)
        return 1;
    const DWORD target = static_cast<DWORD>(std::strtoul(thread, nullptr, 10));
    const LPARAM pointer = static_cast<LPARAM>(std::strtoul(address, nullptr, 10));
    const UINT ping = RegisterWindowMessage("IPC TEST PING");
    const bool posted = PostThreadMessage(target, KEL_POST_REMOTE_THREAD, 0, 9)
        && PostThreadMessage(target, 4023, 0, 0) && PostThreadMessage(target, KEL_DELETE_THIS_POBJ, 0, pointer)
        && PostThreadMessage(target, KEL_DELETE_THIS, 0, pointer)
        && PostThreadMessage(target, KEL_SYNC_PROBE_DATA, 0, pointer) && PostMessage(found, ping, 5, 6);
    return posted ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--post") == 0)
        return post(argv[2], argv[3], argv[4]);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--serve") == 0)
            return serve();
    }
    return runApplication();
}
