// KEL, the core's view of the application object, and the application's
// resource tables. The application class of the object library derives from
// KEL first and from the class library's application class, so the core
// reaches the application without linking what lies above it. The statics
// answer the framework's look-ups of named descriptions (resource lists,
// containers, decorations, composer templates, types, the project
// descriptor): the application's own table first, then the base tables of
// the libraries in registration order.
#pragma once

#include "atom.hpp"
#include "kelfwd.hpp"

#include <keldata.hpp>
#include <platform/types.hpp>

struct AFX_MODULE_STATE;
struct MSG;
class KelTimer;

class KEL {
public:
    virtual ~KEL();
    virtual void eatMessages(unsigned long count);
    virtual long handleIPC(unsigned int message, unsigned int wParam, long lParam);
    virtual unsigned long hiPriorityThreadID();
    virtual KelProbeObject* getDefaultHelpViewer();
    virtual void addStyleList(KelTable* styles, bool replace);
    virtual AFX_MODULE_STATE* getModuleState();

    // The KEL part of the class library's current application object; null
    // without one, or when the application is not a framework application.
    static KEL* KELp();

    static HINSTANCE getHInstance();
    static HINSTANCE getHPrevInstance();
    static char* getCmdLine();
    static int getCmdShow();
    static void setCmdShow(int show);

    static KelFilePath& getLaunchPath();
    static void setLaunchPath(const KelFilePath& path);
    static KelFilePath& getExeFileName();
    static void setExeFileName(const KelFilePath& path);

    static bool isQuitting() { return fQuitting; }
    // Nothing while quitting already or while the builder simulates.
    static void quit(int exitCode);

    // Waits for the time. With pump, the thread's messages are pumped by its
    // thread object (PumpMessage, idle processing between them) until the
    // time has passed; the quit message ends the wait early and is posted
    // again, with its code, for the loop outside. Without pump, it sleeps.
    static void wait(unsigned long milliseconds, bool pump);
    // Pumps the thread's messages until the one at the head of the queue is
    // the awaited one (same number; same wParam and lParam where the awaited
    // ones are not 0) and answers 1, leaving it queued. The thread (a handle,
    // or (void*)-1 for none) is resumed on each pass, so that one created
    // suspended starts once the pump runs; 0 when it has ended or cannot be
    // read or resumed, and 0 for the quit message (posted again).
    static int waitForMessage(MSG& awaited, void* thread);

    static KelTimer*& timer() { return fTimer; }
    static KelTimer* getTimer() { return fTimer; }
    static int getShow() { return fShow; }
    static void setShow(int show) { fShow = show; }

    // --- resource tables; every table answered belongs to the table that
    // holds it.
    static KelTable* getResourceTable() { return fResourceTable; }
    // A null module, or the program's, is the application's table (loaded on
    // first use); a library's module its base table. An unknown module throws
    // message 2000 as a KelString.
    static KelTable* getResourceTable(void* module);
    static KelTable* getResourceList(const KelAtom& kind);
    static KelData getResourceListItem(const KelAtom& kind, const KelAtom& name, const KelData& defaultValue);
    static KelTable* getComposerTemplate(const KelAtom& name);
    static KelTable* getContainer(const KelAtom& name);
    static KelTable* getDecoration(const KelAtom& name);
    static KelTable* getProjectDescriptor(void* module);
    static KelTable* getTypesList(void* module);
    static long getTypeIndex(void* module, const KelAtom& type);
    static KelTable* getTypeTable(void* module, const KelAtom& type);
    static KelTable* getTypeTable(void* module, long index);
    static bool typeExists(const KelAtom& type);
    // Where the types of the module merged under that name begin in the
    // table's types list; 0 when none was merged.
    static long getOffset(void* module, const char* moduleName);
    // Merges the fork of the module name into the table of the module, once
    // per name; a failed read passes on and leaves the table as it was. False
    // without a name.
    static bool loadResFork(const char* moduleName, void* module);

    static KelTable* fResourceTable;
    // Set and read by the object library.
    static bool kelIsServerApp;
    static bool kelOsIsMultiByteLanguageBased;

private:
    // The application object sets it around its closing question.
    friend class KELAppBase;
    static void setQuitting(bool quitting) { fQuitting = quitting; }

    static bool fQuitting;
    static KelTimer* fTimer;
    static int fShow;
};

// The current application's module state, else the class library's
// application module state.
AFX_MODULE_STATE* KEL_GET_MODULE_STATE();

// Fills the slot on first use: with "KEL_BASE_TABLE" from the program's fork
// (the one its "KEL_MASTER_RESOURCE" names), else from the file of that name.
// A failure leaves the slot null, so a later call tries again.
KelTable* kelGetAppResourceTable(KelTable*& slot, const char* tableName);
// Deletes the program's table, if any, and empties its slot. The program's
// own classes first forget the descriptions they read from it, so none is
// left pointing into freed tables; they read them again from the next one.
void kelDeleteAppResourceTable();
// From the application's project descriptor; unchanged without one.
void kelGetApplicationInfo(KelString& company, KelString& product, KelString& version);
// "KEL_WWW_ROOT" with a trailing backslash, else "www" beside the launch
// directory; the variable is read once per process.
KelFilePath kelWWWRootDir();
