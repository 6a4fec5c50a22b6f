// KelFont and KelFontInfo.
#include <font.hpp>

#include <kelsystem.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

#include <string>

namespace {

// Turns a font name into a GDI font, taking its description from a table or from a replaceable
// function and falling back to the system's default GUI font. loadResource chooses the source,
// getFontInfo gathers the description in a KelFontInfo, and loadFromFontInfo creates the handle
// from it. fStock records whether the handle is a stock one, and it has to change together with
// the handle, because the destructor relies on it. getResource keeps the fonts it makes in one
// class-wide list, which also serves values of the font kind.
KelDialog* noDialog(KelObject*, KelDialogArg&)
{
    return nullptr;
}

const KelAtom& systemFontAtom()
{
    static const KelAtom atom("System Font");
    return atom;
}

// A missing key gives the fallback, so a table needs to hold only the entries that differ from it.
// T also selects the conversion applied to the stored value.
template <typename T> T entry(KelTable& table, const char* key, T fallback)
{
    KelData value;
    return table.get(KelAtom(key), value) ? static_cast<T>(value) : fallback;
}

} // namespace

// ---------------------------------------------------------------------------
// KelFontInfo

KelDialog* (*KelFontInfo::fNativeEditFunc)(KelObject*, KelDialogArg&) = noDialog;

// This name remains in use when a table has no "Font Typename" entry, because getFontInfo then
// leaves the field alone.
KelFontInfo::KelFontInfo() : name("System Font")
{
}

KelFontInfo::KelFontInfo(const KelFontInfo& other)
    : KelObject(other), isTrueType(other.isTrueType), name(other.name), strikeout(other.strikeout),
      underline(other.underline), color(other.color), style(other.style), size(other.size), charSet(other.charSet),
      pointSize(other.pointSize)
{
}

KelFontInfo::~KelFontInfo()
{
    // Comes before the members are destroyed, as the body of a destructor runs ahead of them.
    disconnect(true, true);
}

KelFontInfo& KelFontInfo::operator=(const KelFontInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        isTrueType = other.isTrueType;
        name = other.name;
        strikeout = other.strikeout;
        underline = other.underline;
        color = other.color;
        style = other.style;
        size = other.size;
        charSet = other.charSet;
        pointSize = other.pointSize;
    }
    return *this;
}

KelDialog* KelFontInfo::createDialog(KelDialogArg& arg)
{
    return fNativeEditFunc(this, arg);
}

// ---------------------------------------------------------------------------
// KelFont

KelFontInfo* (*KelFont::getFontInfoFunc)(const KelAtom&) = nullptr;

KelFont::KelFont() = default;

KelFont::KelFont(const KelAtom& name) : KelResource(name)
{
    // The base constructor cannot reach this class's loadResource through a virtual call, so
    // loading waits until here.
    create(name);
}

KelFont::KelFont(const KelData& value) : KelResource(value)
{
    create(fName);
}

KelFont& KelFont::operator=(const KelData& value)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(value);
    return *this;
}

void KelFont::setKelData(const KelData& value)
{
    *this = value;
}

// The flag goes along with the handle, so the copy's destructor also withholds a stock font from
// the base.
KelFont::KelFont(const KelFont& other) : KelResource(other), fStock(other.fStock)
{
}

KelFont::~KelFont()
{
    // A stock font is the system's; nothing counts it, nothing frees it.
    if (fStock)
        fHandle = nullptr;
}

KelFont& KelFont::operator=(void* handle)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // A handle given from outside is not treated as stock, so the destructor leaves it in place
    // for the base class.
    fStock = false;
    KelResource::operator=(handle);
    return *this;
}

KelFont& KelFont::operator=(const KelAtom& name)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(name);
    return *this;
}

KelFont& KelFont::operator=(const KelFont& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        // Two fonts that already share a handle skip the destroy, which would otherwise drop the
        // handle that is about to be kept. The flag is copied after it, when it can describe the
        // incoming handle.
        if (other.fHandle != fHandle)
            destroy();
        fStock = other.fStock;
        KelResource::operator=(other);
    }
    return *this;
}

void KelFont::create()
{
    destroy();
}

void KelFont::create(const KelAtom& name)
{
    loadResource(name);
}

void KelFont::create(KelFileInfo*, const KelAtom&)
{
    // Fonts are not loaded from files: both arguments are ignored, the user gets a message, and
    // the font stays as it was.
    KelString text;
    KelString title;
    text.loadKpjString(1049);
    title.loadKpjString(1048);
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, title, 1);
}

KelTypedSeq& KelFont::getResourceList()
{
    // Built on first use and shared by all fonts, whatever the order in which static objects are
    // initialised.
    static KelTypedSeq list(kelFontType, 8, true);
    return list;
}

void KelFont::loadResource(const KelAtom& name)
{
    KelResource::loadResource(name);
    fStock = false;
    if (name == KEL_NIL_ATOM)
        return;
    // Tested ahead of the table and the hook, so neither can redefine the name "System Font".
    if (name == systemFontAtom()) {
        loadAsSystem();
        return;
    }
    if (loadFromTable())
        return;
    if (getFontInfoFunc) {
        if (KelFontInfo* info = getFontInfoFunc(name)) {
            loadFromFontInfo(info);
            return;
        }
    }
    KelString text;
    text.formatKpjMessage(1050, name.str());
    // The failure is reported, but the font still ends up with a usable handle, the stock one.
    displayLoadError(text);
    loadAsSystem();
}

void KelFont::loadAsSystem()
{
    // The old handle is released before the flag is raised, since the flag speaks for the stock
    // handle set next.
    releaseHandle();
    fStock = true;
    setResourceHandle(GetStockObject(DEFAULT_GUI_FONT));
}

bool KelFont::loadFromTable()
{
    KelFontInfo info;
    // A false result means neither the table nor the hook knows the name; no handle has been
    // touched by then, and loadResource can go on to its next step.
    if (!getFontInfo(&info))
        return false;
    loadFromFontInfo(&info);
    return true;
}

bool KelFont::getFontInfo(KelFontInfo* info) const
{
    if (!info)
        return false;
    KelTable* table = getDescription(KelAtom("Font List"), fName);
    // The hook is asked even when a table exists, because the table branch takes the point size
    // from the hook's answer and the other values from the table.
    KelFontInfo* builder = getFontInfoFunc ? getFontInfoFunc(fName) : nullptr;
    if (table) {
        // This branch does not set isTrueType or color; they keep whatever the caller's object
        // held.
        info->underline = entry<bool>(*table, "Font Underline", false);
        info->strikeout = entry<bool>(*table, "Font Strikeout", false);
        info->size = entry<int>(*table, "Font Size", 0);
        info->charSet = entry<int>(*table, "Character Set", 0);
        info->style = entry<int>(*table, "Font Style", 0);
        KelData face;
        if (table->get(KelAtom("Font Typename"), face))
            info->name = KelString(face);
        if (builder)
            info->pointSize = static_cast<int>(builder->pointSize);
        return true;
    }
    // Without a table the hook's description is copied whole. If there is none either, the result
    // is false and the caller's object is unchanged.
    if (builder) {
        *info = *builder;
        return true;
    }
    return false;
}

void KelFont::loadFromFontInfo(const KelFontInfo* info)
{
    if (!info) {
        loadAsSystem();
        return;
    }
    int weight = FW_DONTCARE;
    bool italic = false;
    // Style 0 is normal, 1 italic, 2 bold and 3 bold italic. Italic alone keeps FW_DONTCARE, which
    // leaves the weight to GDI, and so does any other number, which also stays upright.
    switch (static_cast<int>(info->style)) {
    case 0:
        weight = FW_NORMAL;
        break;
    case 1:
        italic = true;
        break;
    case 2:
        weight = FW_BOLD;
        break;
    case 3:
        weight = FW_BOLD;
        italic = true;
        break;
    default:
        break;
    }
    releaseHandle();
    fStock = false;
    // The size is passed as the font height in logical units: 0 lets GDI choose a default, a
    // positive value is the cell height and a negative one the character height. The character set
    // is cut to one byte, so 290 would arrive as 34. The point size and the colour play no part in
    // the handle.
    setResourceHandle(CreateFont(static_cast<int>(info->size), 0, 0, 0, weight, italic,
                                 static_cast<bool>(info->underline), static_cast<bool>(info->strikeout),
                                 static_cast<DWORD>(static_cast<int>(info->charSet) & 0xFF), OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, info->name));
}

void KelFont::buildName(const KelFontInfo* info)
{
    if (!info)
        return;
    // Builds a name from the properties: a font that is not TrueType, Arial, style 2, size 16,
    // underlined and not struck out, becomes "F Arial 2 16 F T". Character set, colour and point
    // size are left out, so fonts differing only in those get the same name. Just fName changes;
    // no font is loaded.
    std::string text = static_cast<bool>(info->isTrueType) ? "T " : "F ";
    text += static_cast<const char*>(info->name);
    text += " ";
    text += std::to_string(static_cast<int>(info->style)) + " ";
    text += std::to_string(static_cast<int>(info->size)) + " ";
    text += static_cast<bool>(info->strikeout) ? "T " : "F ";
    text += static_cast<bool>(info->underline) ? "T" : "F";
    fName = KelAtom(text.c_str());
}

KelFont* KelFont::getResource(const KelAtom& name)
{
    KelTypedSeq& list = KelFont().getResourceList();
    KelRef<KelResource> found;
    // A listed font is returned as it is, without loading again, so all who ask for the name share
    // one object.
    if (lookupResourceByName(name, found, list))
        return dynamic_cast<KelFont*>(static_cast<KelResource*>(found));
    auto* font = new KelFont(name);
    // A failed load left the font nameless; listing it under the name asked
    // for keeps a repeat from reporting the same failure again.
    if (font->getName() == KEL_NIL_ATOM)
        font->changeName(name);
    list.pushValue(KelData(static_cast<const KelProbeObject*>(font)));
    return font;
}

KelData& KelFont::getKelData(KelData& value) const
{
    // valueOf is called on a non-const object, hence the cast in this const method.
    value = const_cast<KelFont*>(this)->valueOf(kelFontType);
    return value;
}

void KelFont::getFontResource(KelData& value)
{
    // The lambda adapts getResource to the base-class return type, as function pointers do not
    // convert by their return type.
    loadValue(value, [](const KelAtom& name) -> KelResource* { return getResource(name); });
}

void KelFont::convertKelFont(const KelData& from, KelType to, KelData& into)
{
    convertValue(from, to, into);
}

namespace {

// Values of this kind reach their objects as soon as the library is loaded.
const bool kFontValueHooks = [] {
    // Runs during static initialisation; the constant exists to give the call an initialiser to
    // run in.
    KelResource::installValueHooks(kelFontType, KelData::fGetFontResource, KelFont::getFontResource,
                                   KelFont::convertKelFont);
    return true;
}();

} // namespace

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelFontInfo)
KEL_FNOFT_T(KelFontInfo)
KEL_FNOFT_ET(KelFontInfo)
KEL_FNOPT_H(KelFontInfo, KelObject, 0)
KEL_FNOPT_T(KelFontInfo)
KEL_FIOFT_H(KelFontInfo)
KEL_FIOFT_V(KelFontInfo, KelNum<bool>, 0)
KEL_FIOFT_V(KelFontInfo, KelString, 1)
KEL_FIOFT_V(KelFontInfo, KelNum<bool>, 2)
KEL_FIOFT_V(KelFontInfo, KelNum<bool>, 3)
KEL_FIOFT_V(KelFontInfo, KelColorObject, 4)
KEL_FIOFT_V(KelFontInfo, KelNum<int>, 5)
KEL_FIOFT_V(KelFontInfo, KelNum<int>, 6)
KEL_FIOFT_V(KelFontInfo, KelNum<int>, 7)
KEL_FIOFT_V(KelFontInfo, KelNum<int>, 8)
KEL_FIOFT_T(KelFontInfo)
KEL_FIOFT_E(KelFontInfo, isTrueType)
KEL_FIOFT_E(KelFontInfo, name)
KEL_FIOFT_E(KelFontInfo, strikeout)
KEL_FIOFT_E(KelFontInfo, underline)
KEL_FIOFT_E(KelFontInfo, color)
KEL_FIOFT_E(KelFontInfo, style)
KEL_FIOFT_E(KelFontInfo, size)
KEL_FIOFT_E(KelFontInfo, charSet)
KEL_FIOFT_E(KelFontInfo, pointSize)
KEL_FIOFT_ET(KelFontInfo)
KEL_FIOPT_H(KelFontInfo, KelObject, 9)
KEL_FIOPT_E(KelFontInfo, 0, 0)
KEL_FIOPT_E(KelFontInfo, 1, 0)
KEL_FIOPT_E(KelFontInfo, 2, 0)
KEL_FIOPT_E(KelFontInfo, 3, 0)
KEL_FIOPT_E(KelFontInfo, 4, 0)
KEL_FIOPT_E(KelFontInfo, 5, 0)
KEL_FIOPT_E(KelFontInfo, 6, 0)
KEL_FIOPT_E(KelFontInfo, 7, 0)
KEL_FIOPT_E(KelFontInfo, 8, 0)
KEL_FIOPT_T(KelFontInfo)

KEL_CTC(KelFontInfo, 0, KEL_OBJECT)
KEL_CREATE(KelFontInfo)
KEL_GET_MO(KelFontInfo)

KEL_FNOFT_H(KelFont)
KEL_FNOFT_T(KelFont)
KEL_FNOFT_ET(KelFont)
KEL_FNOPT_H(KelFont, KelResource, 0)
KEL_FNOPT_T(KelFont)
KEL_FIOFT_H(KelFont)
KEL_FIOFT_T(KelFont)
KEL_FIOFT_ET(KelFont)
KEL_FIOPT_H(KelFont, KelResource, 0)
KEL_FIOPT_T(KelFont)

KEL_CTC(KelFont, 0, KEL_OBJECT)
KEL_CREATE(KelFont)
KEL_GET_MO(KelFont)
