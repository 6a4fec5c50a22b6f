/*
 * Finds the ActiveX controls registered on the machine, lists them with their toolbox pictures,
 * and turns the types of a chosen control's type library into project classes. The importer scans
 * the registry into a sorted list of descriptors before it opens its dialog; import() then takes
 * the selected descriptor, loads its type library and creates one class for each type whose name
 * is legal. The descriptors point to the importer's image list, which the row drawer uses to paint
 * them. A separate project element wraps a single descriptor under a name that is unique among the
 * project's types.
 */
#include "codegen/activex.hpp"

#include "classes/classel.hpp"
#include "codegen/memparse.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <ddrop.hpp>
#include <dialog.hpp>
#include <kelcoredata.hpp>
#include <owdrlsvw.hpp>
#include <style.hpp>
#include <view.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The key names of a class that say it can be run at all.
constexpr const char* kServerKeys[] = { "InprocServer32", "InprocHandler32", "LocalServer32" };

// The limit for a class's key name as well as for its display name. A class identifier in braces
// has 38 characters, so it fits easily.
constexpr std::size_t kNameChars = 64;
constexpr std::size_t kValueChars = 263;
constexpr std::size_t kBitmapChars = 260;

// The core hands out a function, which is then called. While a simulation runs, the row drawer
// shows neither names nor the picture of a selected row.
bool simulating()
{
    return KelCoreData::getisSimulating()();
}

// The default value of the key (or of its sub-key) as text of at most
// `maxChars` characters; false when it is missing, no text, or too long.
bool readText(HKEY key, const char* subKey, std::size_t maxChars, std::string& text)
{
    HKEY opened = nullptr;
    if (RegOpenKeyEx(key, subKey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    // One byte more than the limit, so a text of exactly maxChars characters still fits with its
    // terminator. For a longer one the query fails and the value is refused, not cut short.
    std::vector<char> buffer(maxChars + 1, '\0');
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD type = 0;
    const LONG status = RegQueryValueEx(opened, "", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    // Closed before the status is looked at, so the key is released whatever the query answered.
    RegCloseKey(opened);
    // An expandable string is taken as stored; its variables are not replaced.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // The size counts bytes, including a terminator if one was stored, and the registry does not
    // promise one. Trailing zeros are therefore stripped: "1.0" stored with its zero has size 4
    // and ends as length 3. A zero that remains inside the text refuses the value.
    std::size_t length = std::min<std::size_t>(size, buffer.size());
    while (length > 0 && buffer[length - 1] == '\0')
        --length;
    // A value that fills the buffer without its terminator did not fit.
    if (length > maxChars || std::memchr(buffer.data(), '\0', length))
        return false;
    text.assign(buffer.data(), length);
    return true;
}

// Opens the key only to learn whether that works, so a key this process may not read counts as
// missing.
bool keyExists(HKEY key, const char* subKey)
{
    HKEY opened = nullptr;
    if (RegOpenKeyEx(key, subKey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// The decimal number at the text's start (0 without digits) and where it ends.
long leadingNumber(const char* text, const char** end)
{
    long value = 0;
    while (*text >= '0' && *text <= '9') {
        // Further digits are passed over but no longer added, which keeps the value within a
        // 32-bit long: at most 999999999. For example, 12345678901 gives 123456789, and the end
        // pointer still lands behind the last digit.
        if (value < 100000000)
            value = value * 10 + (*text - '0');
        ++text;
    }
    *end = text;
    return value;
}

// Whatever single character ends the first number counts as the separator. "1.2" gives 1 and 2;
// "7" gives 7 and 0, as nothing may be read past the end of the text.
void parseVersion(const std::string& text, long& major, long& minor)
{
    const char* end = nullptr;
    major = leadingNumber(text.c_str(), &end);
    minor = *end ? leadingNumber(end + 1, &end) : 0;
}

GUID guidOf(const KelString& text)
{
    const char* chars = text;
    std::u16string wide;
    // Each byte becomes one wide character. The cast to unsigned char keeps bytes above 0x7F from
    // being sign-extended.
    for (const char* c = chars ? chars : ""; *c; ++c)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    GUID guid {};
    // Text that is no class identifier gives an all-zero GUID, and anything a failed call may have
    // written is discarded.
    if (FAILED(CLSIDFromString(wide.c_str(), &guid)))
        guid = GUID {};
    return guid;
}

// Writes one code point as one to four bytes: the first byte's high bits tell the length, and each
// later byte carries six bits. U+00E9, for example, becomes C3 A9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The order for the list's sort, which hands over the descriptors as untyped pointers. A name
// without text counts as empty.
int compareNames(const void* a, const void* b)
{
    const auto* left = static_cast<const KelActiveXDescriptor*>(a);
    const auto* right = static_cast<const KelActiveXDescriptor*>(b);
    const char* other = right->fName;
    return left->fName.iCompare(other ? other : "");
}

// Null when the row holds nothing or another kind of object; the drawing methods accept that and
// paint an empty row.
KelActiveXDescriptor* descriptorOf(KelRef<KelObject>& object)
{
    return dynamic_cast<KelActiveXDescriptor*>(static_cast<KelObject*>(object));
}

COLORREF colour(const KelColor& c)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(c));
}

// Stands in the hook until another function is installed, so createProjectElement() can call the
// hook without testing it.
KelRef<KelProjectElement> noProjectView(KelProjectElement*, bool)
{
    return KelRef<KelProjectElement>();
}

} // namespace

// ==== KelActiveXDescriptor

KelActiveXDescriptor::KelActiveXDescriptor() = default;

// The class identifier is kept both as text and parsed. The image list belongs to the importer
// that made the descriptor and has to exist for as long as the descriptor is drawn; a negative
// image index means there is no picture.
KelActiveXDescriptor::KelActiveXDescriptor(const KelString& name, const KelString& classId,
                                           const KelString& typeLibId, CImageList* images, long imageIndex,
                                           long majorVersion, long minorVersion)
    : fName(name), fGUID(classId), fImageList(images), fImageIndex(imageIndex), fClassId(guidOf(classId)),
      fTypeLibId(guidOf(typeLibId)), fMajorVersion(majorVersion), fMinorVersion(minorVersion)
{
}

KelActiveXDescriptor::KelActiveXDescriptor(const KelActiveXDescriptor& other)
    : KelObject(other), fName(other.fName), fGUID(other.fGUID), fClassId(other.fClassId)
{
}

KelActiveXDescriptor::~KelActiveXDescriptor() = default;

KelActiveXDescriptor& KelActiveXDescriptor::operator=(const KelActiveXDescriptor& other)
{
    if (&other != this) {
        KelObject::operator=(other);
        fName = other.fName;
        fGUID = other.fGUID;
        fClassId = other.fClassId;
    }
    return *this;
}

// ==== KelImportActiveX

KelImportActiveX::KelImportActiveX()
{
    // Pictures of 16 by 15 pixels; the list starts empty and grows five at a time. rowHeight() and
    // drawName() count on this size.
    fImageList.Create(16, 15, ILC_COLOR, 0, 5);
}

// The copy gets an empty image list of its own and does not take over the controls found; its own
// scan() fills both.
KelImportActiveX::KelImportActiveX(const KelImportActiveX& other) : KelTaskTool(other)
{
    fImageList.Create(16, 15, ILC_COLOR, 0, 5);
}

KelImportActiveX::~KelImportActiveX() = default;

KelImportActiveX& KelImportActiveX::operator=(const KelImportActiveX& other)
{
    if (&other != this) {
        KelTaskTool::operator=(other);
    }
    return *this;
}

// The scan comes first, so the list is complete and sorted by the time the dialog shows it.
void KelImportActiveX::activateAction()
{
    scan();
    KelDialogArg dialog(KelAtom("Import ActiveX"));
    createDialogWait(dialog);
}

void KelImportActiveX::scan()
{
    // The list is rebuilt from nothing, so opening the dialog twice does not show each control
    // twice.
    fControlList.removeAll();
    HKEY classes = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &classes) == ERROR_SUCCESS) {
        for (DWORD index = 0;; ++index) {
            char id[kNameChars + 1] = {};
            // Set anew in each round, because the call overwrites it with the length of the name
            // it returned.
            DWORD idLength = sizeof id;
            const LONG status = RegEnumKeyEx(classes, index, id, &idLength, nullptr, nullptr, nullptr, nullptr);
            // A key whose name does not fit is no class identifier; the
            // scan goes on past it.
            if (status == ERROR_MORE_DATA)
                continue;
            // Reached when there are no more keys, and also on any other failure, so a key that
            // cannot be enumerated cannot keep the loop running.
            if (status != ERROR_SUCCESS)
                break;
            std::string name;
            // The default value of the class key is the name shown in the list, so a class without
            // one is left out. No handle of this round is open yet, so moving on leaks nothing.
            if (!readText(classes, id, kNameChars, name))
                continue;
            HKEY classKey = nullptr;
            if (RegOpenKeyEx(classes, id, 0, KEY_READ, &classKey) != ERROR_SUCCESS)
                continue;
            // One of the three server keys is enough; after the first hit the others are not
            // opened.
            bool served = false;
            for (const char* server : kServerKeys)
                if (!served)
                    served = keyExists(classKey, server);
            const std::string path = std::string("CLSID\\") + id;
            std::string version;
            std::string typeLib;
            // A class is listed only if it can be run, is marked as a control, and names both a
            // version and a type library. The last two are what import() needs to load the
            // library.
            if (served && keyExists(HKEY_CLASSES_ROOT, (path + "\\Control").c_str())
                && readText(HKEY_CLASSES_ROOT, (path + "\\Version").c_str(), kValueChars, version)
                && readText(HKEY_CLASSES_ROOT, (path + "\\TypeLib").c_str(), kValueChars, typeLib)) {
                long major = 0;
                long minor = 0;
                parseVersion(version, major, minor);
                // addToImageList() reads from classKey, so the key is closed only after the
                // descriptor has been made.
                fControlList.add(new KelActiveXDescriptor(KelString(name.c_str()), KelString(id),
                                                          KelString(typeLib.c_str()), &fImageList,
                                                          addToImageList(classKey), major, minor));
            }
            RegCloseKey(classKey);
        }
        RegCloseKey(classes);
    }
    fControlList.sort(compareNames, true);
}

// Gives the index of the class's toolbox picture in the image list, or -1 when there is none to be
// had. A missing picture does not keep a control out of the list.
long KelImportActiveX::addToImageList(HKEY classKey)
{
    std::string value;
    if (!readText(classKey, "ToolboxBitmap32", kBitmapChars, value)
        && !readText(classKey, "ToolboxBitmap", kBitmapChars, value))
        return -1;
    // The path, then the number: the two first tokens between commas.
    std::vector<std::string> tokens;
    std::size_t at = 0;
    // Empty tokens are skipped and the scan stops after two. "C:\x.ocx, 101" gives the path and "
    // 101", whose leading space strtol passes over.
    while (tokens.size() < 2 && at < value.size()) {
        const std::size_t comma = value.find(',', at);
        const std::size_t end = comma == std::string::npos ? value.size() : comma;
        if (end > at)
            tokens.push_back(value.substr(at, end - at));
        at = end + 1;
    }
    if (tokens.size() < 2)
        return -1;
    std::string path = tokens[0];
    // Only a path that begins with a quote is unquoted; everything from its last quote on is
    // dropped too.
    if (!path.empty() && path[0] == '"') {
        path.erase(0, 1);
        const std::size_t quote = path.rfind('"');
        if (quote != std::string::npos)
            path.erase(quote);
    }
    const long number = std::strtol(tokens[1].c_str(), nullptr, 10);
    // A resource number has to fit in 16 bits for MAKEINTRESOURCE. Text without digits reads as 0
    // and is refused here as well.
    if (number <= 0 || number > 0xFFFF || path.empty())
        return -1;
    // Loading the file would run its code: only a module this process has
    // loaded already under that path gives the picture.
    HMODULE module = GetModuleHandle(path.c_str());
    // GetModuleHandle does not count up the module, so there is nothing to free on any of the ways
    // out.
    if (!module)
        return -1;
    HBITMAP bitmap = LoadBitmap(module, MAKEINTRESOURCE(number));
    if (!bitmap)
        return -1;
    const long added = ImageList_Add(fImageList.GetSafeHandle(), bitmap, nullptr);
    // The image list has made its own copy of the picture, so the bitmap is deleted whether or not
    // adding it worked.
    DeleteObject(bitmap);
    return added < 0 ? -1 : added;
}

void KelImportActiveX::import()
{
    // The index comes from the list's selection, so it is checked against both ends before use.
    // Without a valid selection nothing happens.
    const long selected = fControlList.fSelectedAt.getValue(nullptr);
    if (selected < 0 || selected >= fControlList.length())
        return;
    KelActiveXDescriptor* descriptor = fControlList[selected];
    if (!descriptor)
        return;
    ITypeLib* library = nullptr;
    // Asks for the library by the identifier and the version numbers that the scan read from the
    // registry. A failure ends the import without a message.
    if (FAILED(LoadRegTypeLib(descriptor->fTypeLibId, static_cast<WORD>(descriptor->fMajorVersion),
                              static_cast<WORD>(descriptor->fMinorVersion), 0, &library))
        || !library)
        return;
    convert(library);
    // Gives back the reference that loading took. It must come after convert(), which works on the
    // library throughout.
    library->Release();
}

void KelImportActiveX::convert(ITypeLib* library)
{
    const UINT count = library->GetTypeInfoCount();
    for (UINT index = 0; index < count; ++index) {
        ITypeInfo* info = nullptr;
        // A type whose information cannot be opened is reported but not skipped: the step below
        // asks the library for the name by index and does not use the information itself.
        if (FAILED(library->GetTypeInfo(index, &info))) {
            info = nullptr;
            MessageBox(nullptr, "Couldn't open type info", "Error", MB_OK);
        }
        convert(library, info, index);
        if (info)
            info->Release();
    }
}

// Makes one project class out of one entry of the type library. Only the name is taken over; the
// new class derives from KelObject.
void KelImportActiveX::convert(ITypeLib* library, ITypeInfo*, unsigned index)
{
    KelRef<KelClassEl> object = KelClassEl::getClassEl(KelAtom("KelObject"));
    BSTR documented = nullptr;
    if (FAILED(library->GetDocumentation(static_cast<INT>(index), &documented, nullptr, nullptr, nullptr)))
        return;
    // The converted text sits in a shared buffer, so it is copied into a string of its own at
    // once. The BSTR belongs to the caller and is freed before any of the returns below.
    const KelString name(static_cast<const char*>(bstrToCString(documented)));
    SysFreeString(documented);
    // The name goes into generated C++ and resource scripts: only a legal
    // class name is taken; the check reports any other.
    KelString refusal;
    if (!KelParser::fClassNameCheckFunc(name, KelProjectElement::kelClassKind, refusal, true, false))
        return;
    KelClassEl* created = KelProjectData::createNewClass(KelAtom(static_cast<const char*>(name)), object, false);
    // No class was created, so there is nothing to mark or to add.
    if (!created)
        return;
    // The class is marked as bound before the project receives it.
    created->setIsBound(true);
    KelProjectData::addNewClassToProject(created, false);
}

// Converts UTF-16 to UTF-8. The reference leads to one static buffer that the next call
// overwrites, so a caller has to copy the text before it converts another.
CString& KelImportActiveX::bstrToCString(BSTR text)
{
    static CString buffer;
    std::string converted;
    // The length comes from the BSTR itself, not from a search for a terminator; a null one counts
    // as empty.
    const UINT length = text ? SysStringLen(text) : 0;
    for (UINT i = 0; i < length; ++i) {
        char32_t c = text[i];
        // Two surrogates in a row form one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The bound on i is tested before text[i + 1] is read.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(converted, c);
    }
    buffer = converted.c_str();
    return buffer;
}

// ==== KelComClassEl

KelHookSlot<KelComClassEl::ProjectViewCreate> KelComClassEl::fCreateInProjectViewFunc(noProjectView);

KelComClassEl::KelComClassEl()
{
    fType = 98;
}

KelComClassEl::KelComClassEl(const KelRef<KelActiveXDescriptor>& descriptor) : fDescriptor(descriptor)
{
    fType = 98;
    const char* base = descriptor ? static_cast<const char*>(descriptor->fName) : "";
    std::string name = base ? base : "";
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        // Tries the plain name first, then numbers from 2 up. With "Chart" and "Chart (#2)" taken,
        // the result is "Chart (#3)". The suffix is put on the base name each time, so suffixes do
        // not pile up.
        for (int counter = 2; nameFound(*types, KelAtom(name.c_str())); ++counter)
            name = std::string(base ? base : "") + " (#" + std::to_string(counter) + ")";
    }
    // The name is settled before computeName() runs.
    elementName(KelAtom(name.c_str()));
    computeName();
}

KelComClassEl::KelComClassEl(const KelComClassEl& other) : KelProjectElement(other), fDescriptor(other.fDescriptor)
{
}

KelComClassEl::~KelComClassEl() = default;

KelComClassEl& KelComClassEl::operator=(const KelComClassEl& other)
{
    if (&other != this) {
        KelProjectElement::operator=(other);
        fDescriptor = other.fDescriptor;
    }
    return *this;
}

// Only an element named exactly "Class" goes to the hook. A null element, or one with another
// name, gives an empty reference.
KelRef<KelProjectElement> KelComClassEl::createProjectElement(KelProjectElement* element, bool flag)
{
    if (element) {
        const char* name = element->elementName().str();
        if (name && std::strcmp(name, "Class") == 0)
            return fCreateInProjectViewFunc(element, flag);
    }
    return KelRef<KelProjectElement>();
}

// The prefix is the name as it stands; no number is added to make it unique.
KelAtom KelComClassEl::getDefaultName(const KelString& prefix)
{
    return KelAtom(static_cast<const char*>(prefix));
}

bool KelComClassEl::mightAcceptDrop(KelDragDropData&)
{
    return false;
}

// ==== KelActiveXDrawRow

KelActiveXDrawRow::KelActiveXDrawRow(const KelActiveXDrawRow& other)
    : KelOwnerDrawRow(other), fSelectRect(other.fSelectRect)
{
}

KelActiveXDrawRow::~KelActiveXDrawRow() = default;

KelActiveXDrawRow& KelActiveXDrawRow::operator=(const KelActiveXDrawRow& other)
{
    if (&other != this) {
        KelOwnerDrawRow::operator=(other);
        fSelectRect = other.fSelectRect;
        // The assigned row drawer forgets its selected descriptor and does not take over the
        // other's; drawSelect() sets it again.
        fSelected = nullptr;
    }
    return *this;
}

// Tall enough for the text or the 15-pixel picture, whichever is higher, with 4 pixels to spare.
// Text of 13 gives 19, text of 20 gives 24.
long KelActiveXDrawRow::rowHeight(long textHeight)
{
    return std::max(textHeight, 15L) + 4;
}

void KelActiveXDrawRow::getSize(KelRef<KelObject>&, KelPoint& size)
{
    KelStyle* style = fListView ? fListView->getStyle() : nullptr;
    // Only the height is set. Without a list view or a style the text counts as 0 high, which
    // still gives a row of 19.
    size.y = rowHeight(style ? style->textHeight() : 0);
}

// The name, opaque on the colour set, 20 pixels in and centred in the row.
void KelActiveXDrawRow::drawName(CDC* dc, KelActiveXDescriptor* descriptor, const CRect& rect, long textHeight)
{
    // An empty name is still drawn, because the opaque flag fills the rectangle with the
    // background colour even without characters.
    const char* name = descriptor && !simulating() ? static_cast<const char*>(descriptor->fName) : "";
    if (!name)
        name = "";
    CRect clip = rect;
    // The 20 pixels on the left leave room for the 16-pixel picture. Text 13 high in a row of 19
    // starts 3 pixels down.
    dc->ExtTextOut(clip.left + 20, clip.top + (rowHeight(textHeight) - textHeight) / 2, ETO_CLIPPED | ETO_OPAQUE,
                   &clip, name, static_cast<UINT>(std::strlen(name)), nullptr);
}

void KelActiveXDrawRow::drawImage(CDC* dc, KelActiveXDescriptor* descriptor, const CRect& rect)
{
    if (!descriptor || !descriptor->fImageList || descriptor->fImageIndex < 0)
        return;
    // Two pixels down is half of the 4 that rowHeight() adds. The transparent style lets the row's
    // own colour show around the picture.
    ImageList_Draw(descriptor->fImageList->GetSafeHandle(), static_cast<int>(descriptor->fImageIndex),
                   dc->GetSafeHdc(), rect.left, rect.top + 2, ILD_TRANSPARENT);
}

void KelActiveXDrawRow::drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect)
{
    if (!dc || !fListView)
        return;
    KelStyle* style = fListView->getStyle();
    const COLORREF fill = style ? colour(style->getCtrlFilledColor()) : RGB(255, 255, 255);
    dc->FillSolidRect(&rect, fill);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    KelActiveXDescriptor* descriptor = descriptorOf(object);
    const long textHeight = style ? style->textHeight() : 0;
    // The opaque text is filled with the device's background colour, so that is set to the row's
    // colour first and put back afterwards for whoever draws next.
    const COLORREF oldBack = dc->SetBkColor(fill);
    drawName(dc, descriptor, inner, textHeight);
    dc->SetBkColor(oldBack);
    // Comes after the name, whose opaque fill covers the whole inner rectangle and would wipe the
    // picture out.
    drawImage(dc, descriptor, inner);
}

void KelActiveXDrawRow::drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected)
{
    // Paints the plain row first in either case, so unselecting a row needs nothing more and a
    // selected one only has its band drawn on top.
    drawRow(dc, object, rect);
    if (!selected || !dc || !fListView)
        return;
    KelActiveXDescriptor* descriptor = descriptorOf(object);
    fSelectRect = rect;
    // Null while simulating, and the picture at the end is drawn from this field, so a selected
    // row then shows neither name nor picture.
    fSelected = simulating() ? nullptr : descriptor;
    KelStyle* style = fListView->getStyle();
    CRect band = rect;
    // Narrower by one pixel on the left and right only, so a thin edge in the plain row's colour
    // remains at both sides.
    band.DeflateRect(1, 0);
    const COLORREF fill = style ? colour(style->getSelectFilledColor()) : RGB(0, 0, 128);
    // The name takes the colour that fills an unselected row, which inverts the look; without a
    // style it is white on dark blue.
    const COLORREF text = style ? colour(style->getCtrlFilledColor()) : RGB(255, 255, 255);
    dc->FillSolidRect(&band, fill);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    const long textHeight = style ? style->textHeight() : 0;
    const COLORREF oldText = dc->SetTextColor(text);
    const COLORREF oldBack = dc->SetBkColor(fill);
    drawName(dc, descriptor, inner, textHeight);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    drawImage(dc, fSelected, inner);
}

// ==== class glue

KEL_FIOFT_H(KelActiveXDescriptor)
KEL_FIOFT_V(KelActiveXDescriptor, KelRef<KelIcon>, 0)
KEL_FIOFT_V(KelActiveXDescriptor, KelString, 1)
KEL_FIOFT_V(KelActiveXDescriptor, KelString, 2)
KEL_FIOFT_T(KelActiveXDescriptor)
KEL_FIOFT_E(KelActiveXDescriptor, fIcon)
KEL_FIOFT_E(KelActiveXDescriptor, fName)
KEL_FIOFT_E(KelActiveXDescriptor, fGUID)
KEL_FIOFT_ET(KelActiveXDescriptor)
KEL_FIOPT_H(KelActiveXDescriptor, KelObject, 3)
KEL_FIOPT_E(KelActiveXDescriptor, 0, 0)
KEL_FIOPT_E(KelActiveXDescriptor, 1, 0)
KEL_FIOPT_E(KelActiveXDescriptor, 2, 0)
KEL_FIOPT_T(KelActiveXDescriptor)
KEL_FNOFT_H(KelActiveXDescriptor)
KEL_FNOFT_T(KelActiveXDescriptor)
KEL_FNOFT_ET(KelActiveXDescriptor)
KEL_FNOPT_H(KelActiveXDescriptor, KelObject, 0)
KEL_FNOPT_T(KelActiveXDescriptor)
KEL_CTC(KelActiveXDescriptor, 0, KEL_BUILDER)
KEL_CREATE(KelActiveXDescriptor)
KEL_GET_MO(KelActiveXDescriptor)
KEL_BUILDER_FORCE_INSTANTIATE(KelActiveXDescriptor)

KEL_FNOFT_H(KelImportActiveX)
KEL_FNOFT_V(KelImportActiveX, void, (), 0)
KEL_FNOFT_V(KelImportActiveX, void, (), 1)
KEL_FNOFT_T(KelImportActiveX)
KEL_FNOFT_E(KelImportActiveX, activateAction, kelAdapter)
KEL_FNOFT_E(KelImportActiveX, import, kelAdapter)
KEL_FNOFT_ET(KelImportActiveX)
KEL_FNOPT_H(KelImportActiveX, KelTaskTool, 2)
KEL_FNOPT_E(KelImportActiveX, 0)
KEL_FNOPT_E(KelImportActiveX, 1)
KEL_FNOPT_T(KelImportActiveX)
KEL_FIOFT_H(KelImportActiveX)
KEL_FIOFT_V(KelImportActiveX, KelArray<KelActiveXDescriptor>, 0)
KEL_FIOFT_T(KelImportActiveX)
KEL_FIOFT_E(KelImportActiveX, fControlList)
KEL_FIOFT_ET(KelImportActiveX)
KEL_FIOPT_H(KelImportActiveX, KelTaskTool, 1)
KEL_FIOPT_E(KelImportActiveX, 0, 0)
KEL_FIOPT_T(KelImportActiveX)
KEL_CTC(KelImportActiveX, 0, KEL_BUILDER)
KEL_CREATE(KelImportActiveX)
KEL_GET_MO(KelImportActiveX)
KEL_BUILDER_FORCE_INSTANTIATE(KelImportActiveX)

KEL_FNOFT_H(KelComClassEl)
KEL_FNOFT_V(KelComClassEl, bool, (KelDragDropData&), 0)
KEL_FNOFT_T(KelComClassEl)
KEL_FNOFT_E(KelComClassEl, mightAcceptDrop, kelAdapter)
KEL_FNOFT_ET(KelComClassEl)
KEL_FNOPT_H(KelComClassEl, KelProjectElement, 1)
KEL_FNOPT_E(KelComClassEl, 0)
KEL_FNOPT_T(KelComClassEl)
KEL_FIOFT_H(KelComClassEl)
KEL_FIOFT_T(KelComClassEl)
KEL_FIOFT_ET(KelComClassEl)
KEL_FIOPT_H(KelComClassEl, KelProjectElement, 0)
KEL_FIOPT_T(KelComClassEl)
KEL_CTC(KelComClassEl, 0, KEL_BUILDER)
KEL_CREATE(KelComClassEl)
KEL_GET_MO(KelComClassEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelComClassEl)

KEL_GLUE_WITHOUT_MEMBERS(KelActiveXDrawRow, KelOwnerDrawRow, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelActiveXDrawRow)
