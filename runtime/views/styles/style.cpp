// Styles: the list of named styles, the walk up a style's parents, the
// computation of a style's colours, metrics, pens and brushes, and the
// process-wide caches of pens and brushes by colour that styles share.
#include <style.hpp>

#include "glue/viewsatomlist.hpp"

#include <cursor.hpp>
#include <font.hpp>
#include <keldata.hpp>
#include <table.hpp>
#include <platform/window.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// A style's index is its position in this table. Index 0 is taken to be "System", because
// initializeStyleList registers that style as soon as the table exists, before another name can
// get in.
KelTable* KelStyle::fStyleList = nullptr;
// Unnamed styles, each stored under its own address. They have no place in fStyleList, so this map
// is how reindexStyles and updateAllStyles reach them.
CMap<KelStyle*, KelStyle*, KelStyle*, KelStyle*> KelStyle::fStyleInstanceList(10);
// Keyed by COLORREF and shared between styles. A pen or brush obtained from these maps may be in
// use by several styles at once, so a style must not delete it.
CMap<long, long, KelHandle, KelHandle&> KelStyle::fPenList(10);
CMap<long, long, KelHandle, KelHandle&> KelStyle::fBrushList(10);

namespace {

const KelAtom kParentStyleKey("KEL Parent Style");
const KelAtom kArrowCursor("Arrow");
const KelAtom kWaitCursorName("Wait");

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// The attributes a resolved table reports, under their current keys; an
// older key, when present and not empty, wins when a style is computed.
struct AttributeKey {
    // Addresses are held instead of atoms, so the array can be initialised whether or not the atom
    // objects have been constructed yet.
    const KelAtom* current;
    const KelAtom* older;
};

const AttributeKey kAttributeKeys[] = {
    { &kelAtomComputeShading, nullptr },
    { &kelAtomLineThickness, nullptr },
    { &kelAtomLineHeight, nullptr },
    { &kelAtomLineColor, nullptr },
    { &kelAtomLineShadowColor, nullptr },
    { &kelAtomLineHighlightColor, &kelAtomLineHilightColor },
    { &kelAtomBackgroundHeight, &kelAtomFilledHeight },
    { &kelAtomBackgroundColor, &kelAtomFilledColor },
    { &kelAtomControlBackgroundColor, &kelAtomControlFilledColor },
    { &kelAtomBackgroundShadowColor, &kelAtomFilledShadowColor },
    { &kelAtomBackgroundHighlightColor, &kelAtomFilledHilightColor },
    { &kelAtomTextHeight, nullptr },
    { &kelAtomTextColor, nullptr },
    { &kelAtomTextShadowColor, nullptr },
    { &kelAtomTextHighlightColor, &kelAtomTextHilightColor },
    { &kelAtomFont, nullptr },
    { &kelAtomTitleJustification, nullptr },
    { &kelAtomMarginWidth, nullptr },
    { &kelAtomMarginHeight, nullptr },
    { &kelAtomViewCursor, nullptr },
    { &kelAtomDragHintCursor, nullptr },
    { &kelAtomSingleDragCursor, nullptr },
    { &kelAtomSingleDragMoveCursor, nullptr },
    { &kelAtomMultiDragCursor, nullptr },
    { &kelAtomMultiDragMoveCursor, nullptr },
    { &kelAtomIllegalDropCursor, nullptr },
    { &kelAtomWaitCursor, nullptr },
    { &kelAtomSelectBackgroundColor, &kelAtomSelectFillColor },
    { &kelAtomSelectTextColor, nullptr },
};

// A missing value reads as 0, false, black or no object.
long asLong(const KelData& d)
{
    return d.isPrimitiveType() ? static_cast<long>(d) : 0;
}

bool asBool(const KelData& d)
{
    return d.isPrimitiveType() && static_cast<bool>(d);
}

KelColor asColor(const KelData& d)
{
    if (d.getType() == kelColorType || d.isPrimitiveType())
        return KelColor(static_cast<unsigned long>(d));
    return KelColor();
}

// Justification is written as a KelEnum by setTitleJustification, but a table may also carry a
// plain number. Both forms are accepted, and anything else gives 0.
long asEnumValue(const KelData& d)
{
    if (d.getType() == kelEnumType)
        return static_cast<KelEnum>(d).value();
    return asLong(d);
}

// T and kind have to agree: kelFontType goes with KelFont, kelCursorType with KelCursor. A value
// may hold the resource under its own type or as a generic object; in the second case the
// dynamic_cast rejects an object of another class, so the result is null and not a wrongly typed
// pointer.
template <class T>
T* asResource(const KelData& d, KelType kind)
{
    KelProbeObject* object = nullptr;
    if (d.getType() == kind)
        object = kind == kelFontType ? d.getFont() : d.getCursor();
    else if (d.getType() == kelObjectType || d.getType() == kelProbeObjectType)
        object = static_cast<KelProbeObject*>(d);
    return dynamic_cast<T*>(object);
}

// A null resource becomes an empty KelData, which asResource later reads back as null.
KelData resourceValue(KelProbeObject* resource)
{
    KelData value;
    if (resource)
        resource->getKelData(value);
    return value;
}

// A device context of the desktop window, released when it goes.
class DesktopDC {
public:
    // GetDC can fail, so users of this class test get() before drawing or measuring.
    DesktopDC() : fDC(GetDC(GetDesktopWindow())) { }
    ~DesktopDC()
    {
        if (fDC)
            ReleaseDC(GetDesktopWindow(), fDC);
    }
    DesktopDC(const DesktopDC&) = delete;
    DesktopDC& operator=(const DesktopDC&) = delete;
    HDC get() const { return fDC; }

private:
    HDC fDC;
};

// The desktop context with a font selected, the previous one put back.
class FontDC {
public:
    // Without a usable font nothing is selected and fPrevious stays null. Measurements then use
    // the font the context came with.
    explicit FontDC(const KelRef<KelFont>& font)
    {
        KelFont* f = font;
        if (fDC.get() && f && f->getResourceHandle())
            fPrevious = SelectObject(fDC.get(), static_cast<HGDIOBJ>(f->getResourceHandle()));
    }
    // This body runs before the fDC member is destroyed, so the old font is back in place by the
    // time the context is released.
    ~FontDC()
    {
        if (fPrevious)
            SelectObject(fDC.get(), fPrevious);
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC get() const { return fDC.get(); }

private:
    DesktopDC fDC;
    HGDIOBJ fPrevious { nullptr };
};

// One object serves every failed lookup. It is emptied on each call, so something written through
// an earlier reference does not show up in the next miss; for the same reason the reference should
// not be kept across another lookup.
KelData& sharedEmptyValue()
{
    static KelData empty;
    empty = KelData();
    return empty;
}

} // namespace

// Takes the parent from the table's kelAtomParent entry, if there is one, before registering,
// since registerStyle turns fParentName into an index. An empty name makes an instance. Colours,
// pens and metrics are not computed here: they wait for updateStyle, for example through
// updateAllStyles.
KelStyle::KelStyle(const KelAtom& name, KelTable* table, bool owns)
{
    zeroRecord();
    fLocalTable = table;
    fOwnsTable = owns;
    // With no table given, the style makes its own and must own it, whatever the caller passed for
    // owns.
    if (!fLocalTable) {
        fLocalTable = new KelTable(4);
        fOwnsTable = true;
    }
    if (fLocalTable->entryExists(kelAtomParent))
        fParentName = KelAtom(fLocalTable->get(kelAtomParent));
    fName = name;
    registerStyle();
}

// The copy gets its own table and a fresh name, so editing it leaves the source alone. Unlike the
// constructor from a table, this one computes the style at once.
KelStyle::KelStyle(const KelStyle& other) : KelObject(other)
{
    zeroRecord();
    fLocalTable = other.fLocalTable ? new KelTable(*other.fLocalTable) : new KelTable(4);
    fOwnsTable = true;
    fParentIndex = other.fParentIndex;
    fParentName = other.fParentName;
    // The first free "style<n>", counting from the list's size: a number of
    // a removed style may still name a live one.
    long n = getStyleCount();
    char name[32];
    // With three styles listed the first try is "style3", then "style4" and so on until a name is
    // free. Without a list the lookup finds nothing and the first try is taken.
    do {
        std::snprintf(name, sizeof name, "style%ld", n++);
    } while (getStyleByName(KelAtom(name)));
    fName = KelAtom(name);
    registerStyle();
    updateStyle();
}

// The line pen belongs to this style alone and is deleted here; the other pens and the brushes
// come from the shared caches and are left. A borrowed table is left to its owner. The name must
// still be intact when unregisterStyle runs, because it decides which list to search.
KelStyle::~KelStyle()
{
    if (fStorage.fLinePen)
        DeleteObject(fStorage.fLinePen);
    fStorage.fLinePen = nullptr;
    if (fOwnsTable)
        delete fLocalTable;
    fLocalTable = nullptr;
    unregisterStyle();
}

// Copies the table and the parent but keeps this style's own name and its place in the list.
// Assigning a style to itself changes nothing.
KelStyle& KelStyle::operator=(const KelStyle& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    takeCopyOf(other);
    updateStyle();
    return *this;
}

void KelStyle::takeCopyOf(const KelStyle& other)
{
    // The copy is made before the old table is deleted, so the source is still readable even if
    // both styles point at the same table.
    KelTable* copy = other.fLocalTable ? new KelTable(*other.fLocalTable) : new KelTable(4);
    if (fOwnsTable)
        delete fLocalTable;
    fLocalTable = copy;
    fOwnsTable = true;
    fParentIndex = other.fParentIndex;
    fParentName = other.fParentName;
}

void KelStyle::zeroRecord()
{
    fStorage.fLineThickness = 0;
    fStorage.fLineHeight = 0;
    fStorage.fFilledHeight = 0;
    fStorage.fTextHeight = 0;
    fStorage.fBorderThickness = 0;
    fStorage.fComputeShading = false;
    fStorage.fCtrlFilledBrush = nullptr;
    fStorage.fTextColorRef = 0;
    fStorage.fTextHilightColorRef = 0;
    fStorage.fTextShadowColorRef = 0;
}

// Named styles ignore this call; KelStyleInstance has its own setAttribute, which writes the key
// and recomputes.
void KelStyle::setAttribute(const KelAtom&, const KelData&) { }

void KelStyle::setAttributes(KelTable&) { }

// Returns a table allocated here in both cases, so the caller has to delete it. Unresolved, it is
// a copy of the style's own entries. Resolved, it has the listed keys with parents taken into
// account, and a key nobody defines is set to an empty value.
KelTable& KelStyle::getAttributes(bool resolved)
{
    if (!resolved)
        return *new KelTable(*fLocalTable);
    auto* table = new KelTable(static_cast<long>(std::size(kAttributeKeys)));
    for (const AttributeKey& key : kAttributeKeys) {
        if (key.older)
            getChangedAttribute(*key.older, *key.current, table);
        else
            table->set(*key.current, get(*key.current));
    }
    return *table;
}

// updateStyle looks the new name up again, so a name that is not in the list gives index -1 and
// the style stops inheriting. Styles that inherit from this one keep their computed values until
// they are updated themselves.
void KelStyle::setParentName(const KelAtom& name)
{
    fParentName = name;
    updateStyle();
}

// Renames the list entry together with the style, so lookups by name keep finding it. If the new
// name is already taken, the call returns without a change and without telling the caller.
void KelStyle::setName(const KelAtom& name)
{
    if (name == fName)
        return;
    if (fStyleList && !isInstance()) {
        if (fStyleList->entryExists(name))
            return;
        fStyleList->changeName(fName, name);
    }
    fName = name;
}

bool KelStyle::isInstance() const
{
    return fName == KelAtom();
}

// An instance goes into the instance map with index -1. A named style goes into the list, creating
// the list and "System" first if needed. Either way the cached parent indexes are refreshed at the
// end.
void KelStyle::registerStyle()
{
    if (isInstance()) {
        fIndex = -1;
        fStyleInstanceList.SetAt(this, this);
    } else {
        if (!fStyleList)
            initializeStyleList();
        // The list counts its styles, so that views sharing one do not free
        // it when the last of them goes.
        KelStyle* replaced = getStyleByName(fName);
        // The count is taken before the entry is written, so the list does not refer to a style it
        // holds no count on.
        incrementRefCount();
        fStyleList->set(fName, KelData(static_cast<void*>(this), kelVoidPtrType));
        // A style of the same name loses its entry and the count that went with it. The entry
        // already points to the new style by now, so if the old one is destroyed here, its
        // unregisterStyle sees a different pointer and leaves the entry alone.
        if (replaced && replaced != this) {
            replaced->fIndex = -1;
            replaced->decrementRefCount();
        }
    }
    reindexStyles();
    fParentIndex = getStyleIndexFromName(fParentName);
}

void KelStyle::unregisterStyle()
{
    if (isInstance()) {
        fStyleInstanceList.RemoveKey(this);
        return;
    }
    if (!fStyleList)
        return;
    // Only this style's own entry: a style of the same name may have taken it.
    long index = fStyleList->getIndexFromAtom(fName);
    if (index == -1 || fStyleList->get(index).getPtr() != this)
        return;
    // Removing an entry shifts the positions behind it, which is why the indexes are rebuilt
    // below.
    fStyleList->del(index);
    fIndex = -1;
    // A listed style deleted outright (a style removed from the list) takes
    // the list's count with its entry.
    if (getRefCount() > 0)
        setRefCount(getRefCount() - 1);
    reindexStyles();
}

// Must run after each change to the list's membership, because get() climbs by fParentIndex and
// not by name. It also connects styles registered before their parent: such a style holds -1 until
// the parent is listed, and this pass then finds it.
void KelStyle::reindexStyles()
{
    const long count = getStyleCount();
    for (long i = 0; i < count; ++i)
        getStyleByIndex(i)->fIndex = i;
    for (long i = 0; i < count; ++i) {
        KelStyle* style = getStyleByIndex(i);
        style->fParentIndex = getStyleIndexFromName(style->fParentName);
    }
    POSITION position = fStyleInstanceList.GetStartPosition();
    while (position) {
        KelStyle* key = nullptr;
        KelStyle* instance = nullptr;
        fStyleInstanceList.GetNextAssoc(position, key, instance);
        instance->fParentIndex = getStyleIndexFromName(instance->fParentName);
    }
}

// With owns false the table is borrowed and has to outlive its use by this style. A null table is
// replaced by an empty one that the style owns, so fLocalTable is not left null. Passing the
// current table again does not delete it.
void KelStyle::setLocalTable(KelTable* table, bool owns)
{
    if (fOwnsTable && table != fLocalTable)
        delete fLocalTable;
    fLocalTable = table ? table : new KelTable(4);
    fOwnsTable = table ? owns : true;
    updateStyle();
}

// The nearest style with an entry for the key wins, starting with this one. The reference may lead
// into a parent's table, so a write through it can change that parent and whatever inherits from
// it. A key found nowhere gives the shared empty value.
KelData& KelStyle::get(const KelAtom& key)
{
    // A loop of parents (a stored table may name one) ends at the first
    // style met again.
    std::vector<KelStyle*> met;
    for (KelStyle* style = this; style;) {
        if (style->fLocalTable && style->fLocalTable->entryExists(key))
            return style->fLocalTable->get(key);
        if (style->fParentName == KelAtom())
            break;
        met.push_back(style);
        KelStyle* parent = getStyleByIndex(style->fParentIndex);
        // Suppose A names B as parent and B names A. At A, met is {A} and B is new, so the walk
        // goes on. At B, met is {A, B} and the parent A is already there, so it becomes null and
        // the loop ends.
        for (KelStyle* seen : met) {
            if (seen == parent)
                parent = nullptr;
        }
        style = parent;
    }
    return sharedEmptyValue();
}

void KelStyle::set(const KelAtom& key, KelData& value)
{
    fLocalTable->set(key, value);
}

// True means that this style has no entry of its own. It does not promise that a parent defines
// the key.
bool KelStyle::isInherited(const KelAtom& key)
{
    return !fLocalTable->entryExists(key);
}

// Climbs by parent name and stops at the style that has the key, at "System", at a style whose
// parent is not listed, or at the first one met twice. The result is therefore not null, but it
// need not define the key: ask it with entryExists if that matters.
KelStyle* KelStyle::attributeInheritedFrom(const KelAtom& key)
{
    std::vector<KelStyle*> met;
    KelStyle* style = this;
    while (!style->fLocalTable->entryExists(key) && style->fName != kelAtomSystem) {
        met.push_back(style);
        KelStyle* parent = getStyleByName(style->fParentName);
        if (!parent)
            break;
        style = parent;
        bool repeated = false;
        for (KelStyle* seen : met)
            repeated = repeated || seen == parent;
        if (repeated)
            break;
    }
    return style;
}

// The older key is searched through the whole chain of parents before the current one is tried. An
// older key on a distant parent therefore outranks a current key on this very style. For instance,
// kelAtomFilledColor set on a parent beats kelAtomBackgroundColor set here.
KelData KelStyle::getChangedAttribute(const KelAtom& olderKey, const KelAtom& currentKey)
{
    const KelData& older = get(olderKey);
    if (older.getType() != kelVoidType)
        return older;
    return get(currentKey);
}

KelData KelStyle::getChangedAttribute(const KelAtom& olderKey, const KelAtom& currentKey, KelTable* into)
{
    KelData value = getChangedAttribute(olderKey, currentKey);
    if (into)
        into->set(currentKey, value);
    return value;
}

// Changes the table and nothing else. The setters built on it leave the computed colours, pens and
// metrics as they were until updateStyle runs, so several can be called in a row and followed by
// one update.
void KelStyle::writeKey(const KelAtom& key, const KelData& value)
{
    fLocalTable->set(key, value);
}

void KelStyle::setLineThickness(long v) { writeKey(kelAtomLineThickness, KelData(v)); }
void KelStyle::setLineHeight(long v) { writeKey(kelAtomLineHeight, KelData(v)); }
void KelStyle::setFilledHeight(long v) { writeKey(kelAtomBackgroundHeight, KelData(v)); }
void KelStyle::setTextHeight(long v) { writeKey(kelAtomTextHeight, KelData(v)); }
void KelStyle::setMarginWidth(long v) { writeKey(kelAtomMarginWidth, KelData(v)); }
void KelStyle::setMarginHeight(long v) { writeKey(kelAtomMarginHeight, KelData(v)); }
void KelStyle::setLineColor(KelColor c) { writeKey(kelAtomLineColor, KelData(c)); }
void KelStyle::setLineShadowColor(KelColor c) { writeKey(kelAtomLineShadowColor, KelData(c)); }
void KelStyle::setLineHighlightColor(KelColor c) { writeKey(kelAtomLineHighlightColor, KelData(c)); }
void KelStyle::setFilledColor(KelColor c) { writeKey(kelAtomBackgroundColor, KelData(c)); }
void KelStyle::setFilledShadowColor(KelColor c) { writeKey(kelAtomBackgroundShadowColor, KelData(c)); }
void KelStyle::setFilledHighlightColor(KelColor c) { writeKey(kelAtomBackgroundHighlightColor, KelData(c)); }
void KelStyle::setTextColor(KelColor c) { writeKey(kelAtomTextColor, KelData(c)); }
void KelStyle::setTextShadowColor(KelColor c) { writeKey(kelAtomTextShadowColor, KelData(c)); }
void KelStyle::setTextHighlightColor(KelColor c) { writeKey(kelAtomTextHighlightColor, KelData(c)); }
void KelStyle::setSelectFilledColor(KelColor c) { writeKey(kelAtomSelectBackgroundColor, KelData(c)); }
void KelStyle::setSelectTextColor(KelColor c) { writeKey(kelAtomSelectTextColor, KelData(c)); }
void KelStyle::setButtonFaceColor(KelColor c) { writeKey(kelAtomButtonFaceColor, KelData(c)); }
void KelStyle::setFont(KelRef<KelFont> font) { writeKey(kelAtomFont, resourceValue(font)); }
void KelStyle::setViewCursor(KelRef<KelCursor> c) { writeKey(kelAtomViewCursor, resourceValue(c)); }
void KelStyle::setDragHintCursor(KelRef<KelCursor> c) { writeKey(kelAtomDragHintCursor, resourceValue(c)); }
void KelStyle::setSingleDragCursor(KelRef<KelCursor> c) { writeKey(kelAtomSingleDragCursor, resourceValue(c)); }
void KelStyle::setSingleDragMoveCursor(KelRef<KelCursor> c) { writeKey(kelAtomSingleDragMoveCursor, resourceValue(c)); }
void KelStyle::setMultiDragCursor(KelRef<KelCursor> c) { writeKey(kelAtomMultiDragCursor, resourceValue(c)); }
void KelStyle::setMultiDragMoveCursor(KelRef<KelCursor> c) { writeKey(kelAtomMultiDragMoveCursor, resourceValue(c)); }
void KelStyle::setIllegalDropCursor(KelRef<KelCursor> c) { writeKey(kelAtomIllegalDropCursor, resourceValue(c)); }
void KelStyle::setWaitCursor(KelRef<KelCursor> c) { writeKey(kelAtomWaitCursor, resourceValue(c)); }
void KelStyle::isComputeShading(bool on) { writeKey(kelAtomComputeShading, KelData(on)); }

void KelStyle::setTitleJustification(KelJustification j)
{
    writeKey(kelAtomTitleJustification, KelData(KelEnum(kelAtomJustification, j)));
}

// Needs fFont, so updateStyle calls it after reading the font. When it returns false for lack of a
// context, the metric is left as the caller set it.
bool KelStyle::getTextMetric(TEXTMETRICA& metric) const
{
    FontDC dc(fFont);
    if (!dc.get())
        return false;
    return GetTextMetrics(dc.get(), &metric) != 0;
}

// A negative length means that the text ends at its null. With prefix set, the '&' marks that are
// not drawn are taken off the measured width. It uses the font and text height of the last
// updateStyle.
long KelStyle::textWidth(const char* text, long length, bool prefix)
{
    if (!text)
        return 0;
    if (length < 0)
        length = static_cast<long>(std::strlen(text));
    FontDC dc(fFont);
    if (!dc.get())
        return 0;
    const long shading = std::labs(fStorage.fTextHeight);
    SIZE extent {};
    GetTextExtentPoint32(dc.get(), text, static_cast<int>(length), &extent);
    long width = extent.cx + shading;
    if (!prefix)
        return width;
    long ampersands = 0;
    for (long i = 0; i < length; ++i) {
        // "&&" shows one '&'; a lone '&' shows nothing.
        if (text[i] == '&') {
            // "&File" counts one, for the mark that is not shown. "A&&B" also counts one, as the
            // second '&' is skipped and stays in the width. A '&' at the very end moves i past
            // length and ends the loop without reading further.
            ++ampersands;
            ++i;
        }
    }
    SIZE amp {};
    GetTextExtentPoint32(dc.get(), "&", 1, &amp);
    return width - ampersands * (amp.cx + shading);
}

void KelStyle::getTextBounds(const char* text, KelRect& bounds, bool prefix)
{
    bounds = KelRect();
    FontDC dc(fFont);
    if (!dc.get() || !text)
        return;
    RECT r { 0, 0, 0, 0 };
    // DT_CALCRECT makes DrawText size the rectangle without drawing. DT_NOPREFIX is added when
    // prefix is off, so that each '&' is measured as an ordinary character.
    DrawText(dc.get(), text, -1, &r, DT_CALCRECT | (prefix ? 0u : DT_NOPREFIX));
    bounds = KelRect(r);
}

// Derives both colours from the luminance of base on a scale of 0 to 65535. Values the caller had
// in highlight and shadow are overwritten. Without a desktop context the plain results stand,
// neither matched to the display nor given the light grey exception.
void KelStyle::computeShading(const KelColor& base, KelColor& highlight, KelColor& shadow)
{
    highlight = base;
    shadow = base;
    const unsigned long l = base.lum();
    const unsigned long long rest = 65535 - l;
    // For l = 32768, rest is 32767 and rest * rest / 65535 is 16383, so the highlight gets 49151
    // and the shadow 16384. Black (l = 0) gets 65535. The sum stays within 65535 for each l in
    // range, so the cast loses nothing.
    highlight.lum(static_cast<unsigned short>(l + rest * rest / 65535));
    shadow.lum(static_cast<unsigned short>(shadow.lum() / 2));
    DesktopDC dc;
    if (!dc.get())
        return;
    highlight = KelColor(static_cast<unsigned long>(GetNearestColor(dc.get(), static_cast<unsigned long>(highlight))));
    shadow = KelColor(static_cast<unsigned long>(GetNearestColor(dc.get(), static_cast<unsigned long>(shadow))));
    // Light grey gets a pure white highlight instead of the computed one. The test looks at base,
    // which the display matching above has not altered.
    if (static_cast<unsigned long>(base) == kLightGrey)
        highlight = KelColor(kWhite);
}

// Creates the pen at the first request for a colour and finds it in the map afterwards. The caller
// gets the raw handle of a shared pen. That is why updateStyle deletes fLinePen, which it makes
// itself, but not the highlight and shadow pens it gets from here.
HPEN KelStyle::cachedPen(COLORREF color)
{
    KelHandle local;
    if (!fPenList.Lookup(static_cast<long>(color), local)) {
        local.fHandle = CreatePen(PS_SOLID, 1, color);
        fPenList[static_cast<long>(color)] = local;
    }
    auto* pen = static_cast<HPEN>(local.get());
    local.release();
    return pen;
}

HBRUSH KelStyle::cachedBrush(COLORREF color)
{
    KelHandle local;
    if (!fBrushList.Lookup(static_cast<long>(color), local)) {
        local.fHandle = CreateSolidBrush(color);
        fBrushList[static_cast<long>(color)] = local;
    }
    auto* brush = static_cast<HBRUSH>(local.get());
    local.release();
    return brush;
}

// The new colour is not written to the table, so the next updateStyle replaces it with the table's
// value. Reading from the table here also skips the swap of light grey for the system's button
// colour that updateStyle makes.
void KelStyle::changeFilledColor(const KelColor& color, bool fromTable)
{
    fFilledColor = fromTable ? asColor(getChangedAttribute(kelAtomFilledColor, kelAtomBackgroundColor)) : color;
    computeFilledBrushes();
}

// Expects fComputeShading and the filled colours to be up to date. When shading is on, the
// highlight and shadow colours are replaced first, so that the pens and brushes fetched below
// match them.
void KelStyle::computeFilledBrushes()
{
    if (fStorage.fComputeShading)
        computeShading(fFilledColor, fFilledHighlightColor, fFilledShadowColor);
    fStorage.fFilledHilightPen = cachedPen(fFilledHighlightColor);
    fStorage.fFilledShadowPen = cachedPen(fFilledShadowColor);
    fStorage.fFilledHilightBrush = cachedBrush(fFilledHighlightColor);
    fStorage.fFilledShadowBrush = cachedBrush(fFilledShadowColor);
    fStorage.fFilledBrush = cachedBrush(fFilledColor);
    fStorage.fCtrlFilledBrush = cachedBrush(fCtrlFilledColor);
}

// Rebuilds each computed value from the tables of this style and its parents. It reads the
// parents' tables and not their computed fields, so a parent need not be updated before its
// children.
bool KelStyle::updateStyle()
{
    // Comes first because each get() below climbs through this index.
    fParentIndex = getStyleIndexFromName(fParentName);
    fStorage.fComputeShading = asBool(get(kelAtomComputeShading));
    fStorage.fLineThickness = asLong(get(kelAtomLineThickness));
    fStorage.fLineHeight = asLong(get(kelAtomLineHeight));

    fLineColor = asColor(get(kelAtomLineColor));
    fLineShadowColor = asColor(get(kelAtomLineShadowColor));
    fLineHighlightColor = asColor(getChangedAttribute(kelAtomLineHilightColor, kelAtomLineHighlightColor));
    if (fStorage.fComputeShading)
        computeShading(fLineColor, fLineHighlightColor, fLineShadowColor);
    // The old pen has to be deleted before its handle is overwritten, or each update would leak
    // one.
    if (fStorage.fLinePen)
        DeleteObject(fStorage.fLinePen);
    // A thickness of 0 still gives a pen one pixel wide. PS_INSIDEFRAME keeps thicker lines inside
    // the bounds of the shape drawn.
    fStorage.fLinePen = CreatePen(PS_INSIDEFRAME, static_cast<int>(fStorage.fLineThickness), fLineColor);
    fStorage.fLineHilightPen = cachedPen(fLineHighlightColor);
    fStorage.fLineShadowPen = cachedPen(fLineShadowColor);

    fStorage.fFilledHeight = asLong(getChangedAttribute(kelAtomFilledHeight, kelAtomBackgroundHeight));
    KelColor filled = asColor(getChangedAttribute(kelAtomFilledColor, kelAtomBackgroundColor));
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
    // Light grey, RGB(192, 192, 192), stands for the user's button face colour. With a system face
    // of RGB(240, 240, 240) the style is filled with 240; with a white face the light grey is
    // kept.
    fFilledColor = static_cast<unsigned long>(filled) == kLightGrey && buttonFace != kWhite ? KelColor(buttonFace) : filled;
    KelColor control = asColor(getChangedAttribute(kelAtomControlFilledColor, kelAtomControlBackgroundColor));
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    fCtrlFilledColor = static_cast<unsigned long>(control) != kWhite && window != kWhite ? KelColor(window) : control;
    fFilledShadowColor = asColor(getChangedAttribute(kelAtomFilledShadowColor, kelAtomBackgroundShadowColor));
    fFilledHighlightColor = asColor(getChangedAttribute(kelAtomFilledHilightColor, kelAtomBackgroundHighlightColor));
    computeFilledBrushes();

    fStorage.fTextHeight = asLong(get(kelAtomTextHeight));
    fTextColor = asColor(get(kelAtomTextColor));
    fTextShadowColor = asColor(get(kelAtomTextShadowColor));
    fTextHighlightColor = asColor(getChangedAttribute(kelAtomTextHilightColor, kelAtomTextHighlightColor));
    fFont = asResource<KelFont>(get(kelAtomFont), kelFontType);
    // Must come before the three COLORREF copies below, which would otherwise keep the highlight
    // and shadow from the table.
    if (fStorage.fComputeShading)
        computeShading(fTextColor, fTextHighlightColor, fTextShadowColor);
    fStorage.fTextColorRef = fTextColor;
    fStorage.fTextHilightColorRef = fTextHighlightColor;
    fStorage.fTextShadowColorRef = fTextShadowColor;

    fTitleJustification = asEnumValue(get(kelAtomTitleJustification));
    fMarginWidth = asLong(get(kelAtomMarginWidth));
    fMarginHeight = asLong(get(kelAtomMarginHeight));

    // Starts at zero, so if the font cannot be measured the sizes below come down to the shading
    // alone.
    TEXTMETRICA metric {};
    getTextMetric(metric);
    const long shading = std::labs(fStorage.fTextHeight);
    // The size of the text height is added whatever its sign: a font 16 high with fTextHeight at
    // -2 gives 18.
    fCharHeight = metric.tmHeight + shading;
    fAverageCharWidth = metric.tmAveCharWidth + shading;
    fMaxCharWidth = metric.tmMaxCharWidth + shading;
    fTitleHeight = fCharHeight;
    fStorage.fBorderThickness = fStorage.lineSize() + fStorage.filledSize();

    fViewCursor = asResource<KelCursor>(get(kelAtomViewCursor), kelCursorType);
    fDragHintCursor = asResource<KelCursor>(get(kelAtomDragHintCursor), kelCursorType);
    fSingleDragCursor = asResource<KelCursor>(get(kelAtomSingleDragCursor), kelCursorType);
    fSingleDragMoveCursor = asResource<KelCursor>(get(kelAtomSingleDragMoveCursor), kelCursorType);
    fMultiDragCursor = asResource<KelCursor>(get(kelAtomMultiDragCursor), kelCursorType);
    fMultiDragMoveCursor = asResource<KelCursor>(get(kelAtomMultiDragMoveCursor), kelCursorType);
    fIllegalDropCursor = asResource<KelCursor>(get(kelAtomIllegalDropCursor), kelCursorType);
    fWaitCursor = asResource<KelCursor>(get(kelAtomWaitCursor), kelCursorType);

    fSelectFilledColor = asColor(getChangedAttribute(kelAtomSelectFillColor, kelAtomSelectBackgroundColor));
    fSelectTextColor = asColor(get(kelAtomSelectTextColor));
    fButtonFaceColor = KelColor(GetSysColor(COLOR_BTNFACE));
    return true;
}

void KelStyle::initializeStyleList()
{
    KEL_ASSERT(!fStyleList);
    if (fStyleList)
        return;
    // The table must be in place before "System" is constructed, because its constructor registers
    // it and registerStyle would otherwise call back into this method. The new style is not stored
    // here, since the list entry and its count keep it.
    fStyleList = new KelTable(10);
    new KelStyle(kelAtomSystem, new KelTable(4), true);
}

// The static pointer is cleared first, so a style destroyed by the last loop finds no list in
// unregisterStyle and returns at once. The pointers are gathered before the table is deleted, and
// the counts are dropped after that.
void KelStyle::deleteStyleList()
{
    KelTable* list = fStyleList;
    fStyleList = nullptr;
    if (!list)
        return;
    // The list gives up the count it holds on each style: those nobody else
    // holds go ("System" and the styles of the style tables), the others
    // stay for their holders, out of any list.
    std::vector<KelStyle*> listed;
    const long count = list->getLength();
    for (long i = 0; i < count; ++i) {
        auto* style = static_cast<KelStyle*>(list->get(i).getPtr());
        style->fIndex = -1;
        listed.push_back(style);
    }
    delete list;
    for (KelStyle* style : listed)
        style->decrementRefCount();
}

// A name already in use keeps its style object and gets the new table, so holders of that style
// see the change. That path recomputes the style, while a new one is registered without being
// computed.
KelStyle* KelStyle::addStyle(const KelAtom& name, KelTable* table, bool owns)
{
    if (KelStyle* existing = getStyleByName(name)) {
        existing->setLocalTable(table, owns);
        return existing;
    }
    return new KelStyle(name, table, owns);
}

// The tables inside styles are borrowed (owns is false), so they must live as long as the styles
// that use them. With refreshSystem off, newly added styles are left for the caller to update.
void KelStyle::addStyleList(KelTable* styles, bool refreshSystem)
{
    if (!fStyleList)
        initializeStyleList();
    if (refreshSystem && getStyleCount() > 0)
        updateSystemStyle();
    if (styles) {
        const long count = styles->getLength();
        for (long i = 0; i < count; ++i)
            addStyle(styles->getAtomFromIndex(i), static_cast<KelTable*>(styles->get(i)), false);
    }
    // The second refresh runs updateAllStyles and so computes the styles just added, which were
    // not there for the first one.
    if (refreshSystem)
        updateSystemStyle();
}

// An index out of range, including the -1 of a failed name lookup, gives null, so the two lookups
// can be chained without a check between them.
KelStyle* KelStyle::getStyleByIndex(long index)
{
    if (!fStyleList || index < 0 || index >= fStyleList->getLength())
        return nullptr;
    return static_cast<KelStyle*>(fStyleList->get(index).getPtr());
}

KelStyle* KelStyle::getStyleByName(const KelAtom& name)
{
    return getStyleByIndex(getStyleIndexFromName(name));
}

// The empty name gives -1. Instances have that name and so cannot be found this way, and a style
// without a parent gets no parent index.
long KelStyle::getStyleIndexFromName(const KelAtom& name)
{
    if (!fStyleList || name == KelAtom())
        return -1;
    return fStyleList->getIndexFromAtom(name);
}

long KelStyle::getStyleCount()
{
    return fStyleList ? fStyleList->getLength() : 0;
}

namespace {

// What "System" takes from the system. The stock cursors and the font need
// no resource table; the drag cursors are looked up among the program's
// resources, which exist only once the program runs, so `withProgramCursors`
// leaves them out for a start made as the library loads.
void writeSystemValues(KelTable& t, bool withProgramCursors)
{
    auto color = [](int index) { return KelData(KelColor(static_cast<unsigned long>(GetSysColor(index)))); };
    auto cursor = [](const KelAtom& name) { return resourceValue(KelCursor::getResource(name)); };
    // Just the current keys are written. An older key wins over a current one anywhere in the
    // chain, so an older key set on "System" would override the current keys of the styles that
    // inherit from it.
    t.set(kelAtomLineHeight, KelData(-1L));
    t.set(kelAtomLineThickness, KelData(0L));
    t.set(kelAtomLineColor, KelData(KelColor(0, 0, 0)));
    t.set(kelAtomBackgroundColor, color(COLOR_BTNFACE));
    t.set(kelAtomControlBackgroundColor, color(COLOR_WINDOW));
    t.set(kelAtomFont, resourceValue(KelFont::getResource(kelAtomSystemFont)));
    t.set(kelAtomBackgroundHeight, KelData(0L));
    t.set(kelAtomTextHeight, KelData(0L));
    t.set(kelAtomTextColor, color(COLOR_BTNTEXT));
    t.set(kelAtomTextShadowColor, color(COLOR_BTNTEXT));
    t.set(kelAtomTextHighlightColor, color(COLOR_BTNHIGHLIGHT));
    t.set(kelAtomBackgroundShadowColor, color(COLOR_BTNSHADOW));
    t.set(kelAtomLineShadowColor, color(COLOR_BTNSHADOW));
    t.set(kelAtomBackgroundHighlightColor, color(COLOR_BTNHIGHLIGHT));
    t.set(kelAtomLineHighlightColor, color(COLOR_BTNHIGHLIGHT));
    t.set(kelAtomMarginWidth, KelData(7L));
    t.set(kelAtomMarginHeight, KelData(7L));
    t.set(kelAtomTitleJustification, KelData(KelEnum(kelAtomJustification, 0)));
    t.set(kelAtomComputeShading, KelData(false));
    t.set(kelAtomViewCursor, cursor(kArrowCursor));
    if (withProgramCursors) {
        // When these are left out, a key that is not in the table yet reads as empty and its
        // cursor comes out null. A later updateSystemStyle fills them in.
        t.set(kelAtomDragHintCursor, cursor(kelAtomDragHintArrow));
        t.set(kelAtomSingleDragCursor, cursor(kelAtomSingleItemCopy));
        t.set(kelAtomSingleDragMoveCursor, cursor(kelAtomSingleItemDrag));
        t.set(kelAtomMultiDragCursor, cursor(kelAtomMultiItemCopy));
        t.set(kelAtomMultiDragMoveCursor, cursor(kelAtomMultiItemDrag));
        t.set(kelAtomIllegalDropCursor, cursor(kelAtomSingleIllegal));
    }
    t.set(kelAtomWaitCursor, cursor(kWaitCursorName));
    t.set(kelAtomSelectBackgroundColor, color(COLOR_HIGHLIGHT));
    t.set(kelAtomSelectTextColor, color(COLOR_HIGHLIGHTTEXT));
}

} // namespace

// Writes the system's present values over the same keys in "System", so changes made to those keys
// earlier are lost. All styles are then recomputed, since they may inherit from it.
void KelStyle::updateSystemStyle()
{
    KelStyle* system = getStyleByIndex(0);
    if (!system)
        return;
    writeSystemValues(*system->fLocalTable, true);
    updateAllStyles();
}

// The early form of updateSystemStyle: it creates the list when there is none and leaves the drag
// cursors out.
void KelStyle::initializeSystemStyle()
{
    if (!fStyleList)
        initializeStyleList();
    writeSystemValues(*getStyleByIndex(0)->fLocalTable, false);
    updateAllStyles();
}

void KelStyle::updateAllStyles()
{
    for (long i = 0; i < getStyleCount(); ++i)
        getStyleByIndex(i)->updateStyle();
    POSITION position = fStyleInstanceList.GetStartPosition();
    while (position) {
        KelStyle* key = nullptr;
        KelStyle* instance = nullptr;
        fStyleInstanceList.GetNextAssoc(position, key, instance);
        instance->updateStyle();
    }
}

// The empty name is what makes this an instance. Ownership of the table passes to the style, and a
// null table is replaced by an empty one.
KelStyleInstance::KelStyleInstance(KelTable* table) : KelStyle(KelAtom(), table, true) { }

KelStyleInstance::KelStyleInstance(const KelStyleInstance& other) : KelStyle(other) { }

KelStyleInstance::~KelStyleInstance() = default;

KelStyleInstance& KelStyleInstance::operator=(const KelStyleInstance& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelStyle::operator=(other);
    return *this;
}

// Takes effect at once, unlike the setters that go through writeKey; each call costs a full
// updateStyle.
void KelStyleInstance::setAttribute(const KelAtom& key, const KelData& value)
{
    fLocalTable->set(key, value);
    updateStyle();
}

// The name is also recorded in the instance's own table, so a copy of that table carries it. This
// comes before the base call, which recomputes the style.
void KelStyleInstance::setParentName(const KelAtom& name)
{
    fLocalTable->set(kParentStyleKey, KelData(name));
    KelStyle::setParentName(name);
}
