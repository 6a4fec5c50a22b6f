// The image list element: one strip bitmap of equally wide images, an
// optional mask colour or mask bitmap, and its place among the dependents
// of the bitmap elements it names.
#include "resources/resel.hpp"

#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"
#include "resources/resrces.hpp"

#include <framewk.hpp>
#include <imglist.hpp>
#include <kelsystem.hpp>
#include <message.hpp>
#include <proplist.hpp>

namespace {

// setProperty loads this text and the title below when it refuses a column width under 1.
constexpr unsigned kMessageColumnWidth = 10146;
constexpr unsigned kMessageColumnWidthTitle = 10147;

// The static inside is built on the first call, not at program start. The same text names the
// entry in saved tables: the constructor reads it and getProperties writes it, so changing the
// string would make existing tables lose their bitmap.
const KelAtom& bitmapKey()
{
    static const KelAtom key("Bitmap");
    return key;
}

const KelAtom& maskBitmapKey()
{
    static const KelAtom key("Mask Bitmap");
    return key;
}

const KelAtom& columnWidthKey()
{
    static const KelAtom key("Bitmap Column Width");
    return key;
}

const KelAtom& maskColorKey()
{
    static const KelAtom key("Mask Color");
    return key;
}

const KelAtom& maskTypeKey()
{
    static const KelAtom key("Mask Type");
    return key;
}

// The bitmap of the nil name, which has no image: every image list's
// default.
KelBitmap* emptyBitmap()
{
    // Default elements share this one object, so the code here swaps a member for another bitmap
    // and does not alter the bitmap it points to.
    static KelRef<KelBitmap> empty = new KelBitmap(KEL_NIL_ATOM);
    return empty;
}

KelAtom nameOf(const KelRef<KelBitmap>& bitmap)
{
    // A null reference counts as the nil name, so callers can compare with KEL_NIL_ATOM without
    // testing the bitmap first.
    return bitmap ? bitmap->getName() : KEL_NIL_ATOM;
}

// Bitmaps are stored by name, as the running application looks them up.
KelData bitmapValue(KelBitmap* bitmap)
{
    const KelData atom { nameOf(bitmap) };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

KelRef<KelBitmap> savedBitmap(KelTable& saved, const KelAtom& key)
{
    // A table without the entry gives the shared empty bitmap, so the members are not null after
    // loading and the constructor can ask for a rectangle at once.
    if (!saved.entryExists(key))
        return emptyBitmap();
    return new KelBitmap(saved.get(key));
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

KelImageListEl::KelImageListEl() : fImageBitmap(emptyBitmap()), fMaskBitmap(emptyBitmap())
{
    fType = 86;
}

KelImageListEl::KelImageListEl(const KelAtom& name)
    : KelResourceEl(name, KEL_NIL_ATOM), fImageBitmap(emptyBitmap()), fMaskBitmap(emptyBitmap())
{
    // The base constructor has just put 2 into fType; this line replaces it and has to run after
    // the base.
    fType = 86;
}

KelImageListEl::KelImageListEl(const KelAtom& name, KelTable& saved) : KelResourceEl(name, KEL_NIL_ATOM)
{
    fType = 86;
    // The image bitmap has to be loaded before the column entries are read, because a column count
    // is turned into a width from this bitmap's rectangle.
    fImageBitmap = savedBitmap(saved, bitmapKey());
    fMaskBitmap = savedBitmap(saved, maskBitmapKey());
    const KelAtom columns("Bitmap Columns");
    // A table may hold a number of columns instead of a width, and the count wins if both are
    // there. With an image 96 wide and a count of 6 the width is 96 / 6 = 16; for 100 wide it is
    // also 16, as the remainder is dropped. A count of zero or less, or an image without width,
    // gives 1.
    if (saved.entryExists(columns)) {
        const long count = static_cast<long>(saved.get(columns));
        const long width = fImageBitmap->getRect().width();
        fColumnWidth = count > 0 && width > 0 ? static_cast<int>(width / count) : 1;
    } else if (saved.entryExists(columnWidthKey())) {
        fColumnWidth = static_cast<int>(static_cast<long>(saved.get(columnWidthKey())));
    }
    if (saved.entryExists(maskColorKey()))
        fMaskColor = KelColor(static_cast<unsigned long>(saved.get(maskColorKey())));
    if (saved.entryExists(maskTypeKey()))
        fMaskType = static_cast<short>(saved.get(maskTypeKey()));
}

KelImageListEl::KelImageListEl(const KelImageListEl& other)
    : KelResourceEl(other), fImageBitmap(other.fImageBitmap), fMaskBitmap(other.fMaskBitmap),
      fColumnWidth(other.fColumnWidth), fMaskColor(other.fMaskColor), fMaskType(other.fMaskType)
{
}

KelImageListEl::~KelImageListEl() = default;

KelImageListEl& KelImageListEl::operator=(const KelImageListEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    fImageBitmap = other.fImageBitmap;
    fMaskBitmap = other.fMaskBitmap;
    fColumnWidth = other.fColumnWidth;
    fMaskColor = other.fMaskColor;
    fMaskType = other.fMaskType;
    return *this;
}

KelResourceElMgr* KelImageListEl::getList()
{
    return KelProjectData::getProjectImageLists();
}

bool KelImageListEl::validName(const KelString&)
{
    // Blanks are allowed in an image list's name, which KelResourceEl::validName would refuse.
    return true;
}

bool KelImageListEl::resourceExists(const KelAtom& name)
{
    // The name is tried out by building a temporary image list from it: a handle means that the
    // name is taken.
    KelImageList probe(name);
    return probe.getImageList() != nullptr;
}

bool KelImageListEl::setProperty(const KelAtom& key, KelData& value)
{
    // A rename is handled wholly by nameChanged, and its refusal goes back to the caller without
    // reaching markModified below.
    if (key == KelAtom("Name"))
        return nameChanged(value);
    if (key == bitmapKey() || key == maskBitmapKey()) {
        // The counted reference keeps the new bitmap alive through the call. The member itself is
        // changed in updateBitmapDependency, so that the dependents of the old and the new bitmap
        // change with it.
        KelRef<KelBitmap> replacement = new KelBitmap(value);
        updateBitmapDependency(replacement, key == bitmapKey() ? fImageBitmap : fMaskBitmap);
    } else if (key == maskColorKey()) {
        fMaskColor = KelColor(static_cast<unsigned long>(value));
    } else if (key == columnWidthKey()) {
        const long width = static_cast<long>(value);
        // A width of 0 or less is refused before anything is stored: fColumnWidth keeps its value,
        // the project is not marked modified, and fMessageDisplayed records that the user has
        // already been told.
        if (width < 1) {
            KelString message = messageText(kMessageColumnWidth);
            KelString title = messageText(kMessageColumnWidthTitle);
            KelMessage box;
            box.display(nullptr, kelInformationIcon, kelOkButtons, kelTaskModal, message, title, 1);
            KelPropertyListView::fMessageDisplayed = true;
            return false;
        }
        fColumnWidth = static_cast<int>(width);
    } else if (key == maskTypeKey()) {
        fMaskType = static_cast<short>(KelEnum(value).value());
    }
    if (key != KEL_NIL_ATOM)
        markModified();
    return true;
}

// Moves this element from the dependents of the old bitmap to those of the new one. The last
// argument of updateResourceDependency is true to withdraw and false to enter. Nil names are
// skipped, and without a bitmap manager just the member changes.
void KelImageListEl::updateBitmapDependency(KelBitmap* replacement, KelRef<KelBitmap>& member)
{
    KelResourceElMgr* bitmaps = KelProjectData::getProjectBitmaps();
    // The old name has to be read before the assignment below, since the member is the only place
    // that holds it.
    const KelAtom old = nameOf(member);
    if (bitmaps && old != KEL_NIL_ATOM)
        bitmaps->updateResourceDependency(old, this, true);
    member = replacement;
    const KelAtom now = nameOf(member);
    if (bitmaps && now != KEL_NIL_ATOM)
        bitmaps->updateResourceDependency(now, this, false);
}

KelTable& KelImageListEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResourceEl::getProperties(forBuilder);
    table.set(bitmapKey(), bitmapValue(fImageBitmap));
    table.set(maskBitmapKey(), bitmapValue(fMaskBitmap));
    table.set(columnWidthKey(), KelData(static_cast<long>(fColumnWidth)));
    table.set(maskColorKey(), KelData(fMaskColor));
    table.set(maskTypeKey(), KelData(KelEnum(KelAtom("Mask Type Enum"), fMaskType)));
    // The base adds this entry when the table is not for the builder. An image list has no file of
    // its own, so the entry is taken out again; in the builder's table it is absent, hence the
    // conditional delete.
    table.delIfExists(KelAtom("Source File"));
    return table;
}

KelRef<KelProjectElement> KelImageListEl::createProjectElement(KelProjectElement*, bool select)
{
    KelResourceElMgr* manager = getList();
    // There is no file to choose, so the manager gets a null chooser. The prototype is ignored,
    // and the returned element is the manager, not the new image list.
    if (manager)
        manager->addResource(nullptr, select, 0);
    return KelRef<KelProjectElement>(manager);
}

void KelImageListEl::computeDependencies(bool withdraw)
{
    KelProjectElement::computeDependencies(withdraw);
    KelResourceElMgr* bitmaps = KelProjectData::getProjectBitmaps();
    if (!bitmaps)
        return;
    // Enters this element with both bitmaps it names, or withdraws it from them when the flag is
    // true. The default bitmap has the nil name and is passed over.
    for (const KelRef<KelBitmap>* member : { &fImageBitmap, &fMaskBitmap }) {
        const KelAtom name = nameOf(*member);
        if (name != KEL_NIL_ATOM)
            bitmaps->updateResourceDependency(name, this, withdraw);
    }
}

void KelImageListEl::deleteDependency(KelProjectElement* gone)
{
    if (!gone)
        return;
    // Clearing goes through setProperty, which also updates the dependents and marks the project
    // modified. The value needs a variable of its own because setProperty takes a non-const
    // reference.
    KelData empty = bitmapValue(emptyBitmap());
    if (gone->elementName() == nameOf(fMaskBitmap)) {
        setProperty(maskBitmapKey(), empty);
        return;
    }
    if (gone->elementName() == nameOf(fImageBitmap))
        setProperty(bitmapKey(), empty);
}

void KelImageListEl::changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName)
{
    KelProjectElement::changeDependencyName(renamed, oldName, newName);
    // A null element or one of another kind fails the cast, so an icon that happens to share the
    // old name changes nothing here.
    if (!dynamic_cast<KelBitmapEl*>(renamed))
        return;
    // The entry in the bitmap's dependents stays: it is this element, which
    // now names the bitmap by its new name.
    for (KelRef<KelBitmap>* member : { &fImageBitmap, &fMaskBitmap }) {
        // A new bitmap object is assigned instead of renaming the old one. Image and mask are
        // tested separately, so a bitmap used for both is renamed in both.
        if (nameOf(*member) == oldName)
            *member = new KelBitmap(newName);
    }
    markModified();
}

KelImageListData* KelImageListEl::getImageListData()
{
    // The data is allocated anew on each call and not kept here, so it passes to the caller. Its
    // bitmaps are made afresh from the names and are not the element's own objects.
    auto* data = new KelImageListData;
    data->fMaskColor = fMaskColor;
    data->fBitmap = new KelBitmap(nameOf(fImageBitmap));
    data->fMaskBitmap = new KelBitmap(nameOf(fMaskBitmap));
    data->fMaskType = fMaskType;
    data->fImageWidth = fColumnWidth;
    return data;
}

KEL_GLUE_WITHOUT_MEMBERS(KelImageListEl, KelResourceEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelImageListEl)
