// A class's header and implementation files: which names a class file may
// take (not the project's, not a library class's, not a framework header's)
// and how a new file is taken, with the dependents that include it.
#include "classes/classel.hpp"

#include "project/project.hpp"
#include "project/projdata.hpp"

#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <tool.hpp>

#include <array>
#include <string>
#include <strings.h>

namespace {

std::string text(const KelString& value)
{
    // A null pointer becomes an empty string, which the strcasecmp calls below can take.
    const char* chars = value;
    return chars ? chars : "";
}

// The headers of the framework's own libraries, by base name.
constexpr std::array<const char*, 348> kFrameworkHeaders {
    "aboutbox", "accsymbo", "altobjvw", "array", "atom", "atomed", "atomlist", "bbox", "binary", "bitarr2d",
    "bitarray", "bitbar", "bitdata", "bitmap", "bitmaprg", "bittoggl", "bitvalue", "bldmacro", "bmprg", "box",
    "bridge", "btab", "btabin", "btabout", "button", "checkbox", "chkmenu", "client", "clistvw", "cmsgbox",
    "collview", "color", "colored", "colorobj", "colorvw", "comstack", "connlist", "containe", "conted",
    "context", "control", "coreatomlist", "coreinc", "create", "cstatus", "ctabvw", "ctreevw", "ctrlbrvw",
    "curgeom", "currency", "cursor", "cwndview", "daosrc", "datael", "datamgr", "datasrc", "dbfield", "dbnav",
    "ddlist", "ddrop", "deck", "deckchan", "declspec", "decmenu", "decorati", "dialog", "dll", "doc", "docvman",
    "dragdrop", "dragrct", "earginfo", "edit", "embedvw", "embemenu", "empty", "enum", "enummap", "kelapp",
    "kelappbase", "kelatoms", "kelbool", "kelchar", "kelclass", "kelcmd", "keldata", "keldefs", "keldir",
    "KELDLLX", "keldoubl", "kelevent", "kelfloat", "kelfunc", "kelint", "kellong", "kellongd", "kelport",
    "kelprobe", "kelshort", "KelSignalBitmapButton", "KelSignalButton", "KelSignalMenuButton",
    "KelSignalMenuButtonView", "kelstabl", "keltime", "keluchar", "keluint", "kelulong", "kelushor", "kelvbdef",
    "kelwin", "kel_database", "ewindowx", "exprpars", "extend", "fieldel", "fileinfo", "filepath", "fldtofld",
    "fncbuttn", "font", "fontinfo", "framevw", "framewk", "freeseq", "funced", "funcel", "geometry", "glue",
    "gom", "gomskip", "graph", "grid", "helpvwr", "htmlhelp", "icon", "icondec", "iconview", "imagelistview",
    "imgchoose", "imgelist", "interact", "iterashl", "iterate", "itercol", "iterdial", "iterfree", "iteriter",
    "itermpel", "iterpmem", "iterprol", "iterseq", "iterskip", "itertabl", "itertime", "itertseq", "iterview",
    "itervpar", "itrdbtbl", "java", "jcolorcontrol", "keycodes", "linetype", "listmgr", "lumtocol", "mapargel",
    "maparraytoobject", "mapatos", "maped", "mapel", "mapexpr", "mapinval", "maplist", "mapmargf", "mapntob",
    "mapnton", "mapntos", "mapobjfn", "mappred", "mapsntn", "mapstrar", "MCListMap", "mdichvw", "mdifrvw",
    "memcand", "menbuttn", "mencheck", "menobjbt", "menu", "menubar", "menubox", "menubtn", "menubxsq",
    "menuct", "menuitem", "menuobtn", "menusep", "menuview", "menvalue", "message", "messagev", "metaobj",
    "mfcdial", "mindfrvw", "minifrvw", "miscwin", "mli", "mmvwrdll", "mousecmd", "mrvalue", "mrvglue", "msgbox",
    "mulmhlp", "netcont", "netcp", "netproxy", "netvv", "nskip", "ntofnvw", "numedtxt", "numeried", "objbuttn",
    "objcache", "object", "objectdllinc", "objed", "objmap", "objpath", "objref", "objview", "occInfo",
    "odbcsrc", "olectrl", "oleobj", "oneshot", "ovmap", "owdrlsvw", "owrdrow", "panehand", "paradesc",
    "parmlist", "pbtopb", "picbuttn", "platform", "point", "pointer", "polygon", "popup", "port", "prbtofnc",
    "prim", "primitive", "probelst", "probeobj", "probetab", "propbox", "propel", "property", "propertyObjects",
    "proplsvw", "proxpath", "proxyobj", "prtyobj", "pushbtn", "queryhandler", "range", "rect", "regtab",
    "resdata", "resource", "resseq", "rmtclnt", "rmtcontrol", "rmtdlg", "rmtembvw", "rmtTypElInfo", "rmtview",
    "rpc", "rrpopup", "runutil", "scanner", "schemamr", "scrollvw", "select", "seq", "setcursr", "shell",
    "sigdesc", "signal", "sigtofnc", "skeleton", "skiplist", "smalloc", "stack", "status", "stdkel", "STDINCL",
    "stretch", "string", "stringtokenizer", "strtype", "style", "stylesto", "tabcntrl", "table", "tablstyl",
    "tabobj", "tempbar", "textmetr", "textview", "timer", "tool", "toolbar", "trace", "treemapper", "tseq",
    "ttabin", "ttablel", "ttabout", "ttl", "txtedvw", "typeel", "typeells", "unackmsg", "usrview", "valbuttn",
    "vcache", "vcaiter", "vcomp", "verno", "view", "viewcmd", "viewcomp", "viewcreat", "viewman", "vtree",
    "wincom", "winhlpv", "wrapper", "_pshcomp", "kelcorba", "kelvirarav", "kelgeneric", "kelkrypton", "kelnas",
    "kelodi", "kelorb", "kelpoet",
};

// Compares base names without regard to case, so Button.hpp and button.cpp count as the same. An
// empty path matches nothing, not even an empty base.
bool sameBase(const KelFilePath& file, const std::string& base)
{
    return !file.isEmpty() && strcasecmp(text(file.getBaseName()).c_str(), base.c_str()) == 0;
}

// The title's id comes first here, while kelMessageBox takes the message before the title.
void refuse(unsigned titleId, unsigned textId)
{
    KelString title;
    title.loadKpjString(titleId);
    KelString message;
    message.loadKpjString(textId);
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
}

} // namespace

bool KelClassEl::fileNameAvailable(const KelString& baseName)
{
    // Only a base name is expected, without folder or extension. The header and the implementation
    // file share this one check.
    const std::string base = text(baseName);
    // The libraries' classes; a project class that redefines one owns the
    // file in this project.
    KelMetaObjectIterator registry;
    // Each registered class claims the base names of both its files. A match is excused when the
    // project has a class element of the same name; the search then goes on, as another class may
    // claim the base too.
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        if (!sameBase(meta->getHeaderFile(), base) && !sameBase(meta->getImplFile(), base))
            continue;
        if (!dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(meta->className())))
            return false;
    }
    // Also runs for a name that the loop above has excused. The array's declared size must match
    // its list: too many entries do not compile, and too few leave null pointers that strcasecmp
    // cannot take.
    for (const char* header : kFrameworkHeaders) {
        if (strcasecmp(header, base.c_str()) == 0)
            return false;
    }
    return true;
}

// Returns true when the file must not be used, and has then already shown the user a message.
// Callers only need to stop.
bool KelClassEl::fileChoiceRefused(const KelFilePath& path)
{
    KelFilePath relative(path);
    // With no current file path the name is judged as given, so one that carries a folder is
    // accepted below.
    if (!KelSaveAsTool::fCurrentFilePath.isEmpty())
        relative.makePathRelativeTo(KelSaveAsTool::fCurrentFilePath);
    relative.setType("");
    // A file in another folder cannot collide with what the generators
    // write into the project's.
    if (!relative.getDrive().isEmpty() || !relative.getPath().isEmpty())
        return false;
    // From here on the file lies in the project's own folder. There button.hpp is refused, since
    // button is among the framework headers, while gui/button.hpp was accepted above without a
    // look at its base name.
    const KelString base = relative.getBaseName();
    if (strcasecmp(text(base).c_str(), text(KelProjectData::getProjectName()).c_str()) == 0) {
        refuse(10132, 10133);
        return true;
    }
    // Checked after the project's name, so a file that fails both tests brings up one message, the
    // one about the project.
    if (!fileNameAvailable(base)) {
        refuse(10104, 10142);
        return true;
    }
    return false;
}

void KelClassEl::changeFileName(const KelFilePath& path, bool header)
{
    // The dependency must be withdrawn while the member still holds the old name; after the change
    // only the new name could be looked up. The second call registers that new name. No check is
    // made here, so callers test the name first, as plainFileChoice and nameTaken do.
    updateFileDependency(header ? fHeaderFile : fImplementationFile, header, true);
    if (header)
        headerFile(path.getWholePath());
    else
        implementationFile(path.getWholePath());
    updateFileDependency(header ? fHeaderFile : fImplementationFile, header, false);
    // Dependents include the header and not the implementation file, so only a new header makes
    // them dirty.
    if (header)
        dirtyFileChangedDependencies();
}

void KelClassEl::dirtyFileChangedDependencies()
{
    // The list may be null, which the loop condition tests on each pass; null entries are skipped.
    // The class's own flag is not touched, and setProperty sets it when the edit is taken.
    KelObjectDataArray* dependents = getDependencies();
    for (long i = 0; dependents && i < dependents->length(); ++i) {
        if (KelProjectElement* dependent = elementAt(*dependents, i))
            dependent->isDirty(true);
    }
}
