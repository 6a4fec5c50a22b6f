// The object tab control: one tab per element of the array a mapper binds,
// kept in step through the list protocol, each captioned by a named field
// of its element, and the chosen tab's element selected in the array.
#include <ctabvw.hpp>

#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <array.hpp>

#include <dataobject.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>

#include <algorithm>

namespace {

const KelAtom kCaptionFieldName("Caption Field Name");
const KelAtom kTabs("Tabs");
const KelAtom kPrettyName("Tab Control");

// A flag set for one scope and put back on every exit.
class SelectingScope {
public:
    explicit SelectingScope(bool& flag) : fFlag(flag), fWas(flag) { fFlag = true; }
    ~SelectingScope() { fFlag = fWas; }
    SelectingScope(const SelectingScope&) = delete;
    SelectingScope& operator=(const SelectingScope&) = delete;

private:
    bool& fFlag;
    bool fWas;
};

} // namespace

KelObjectTabControl::KelObjectTabControl()
{
    fTabNumber.addProbe(static_cast<KelProbeCallback>(&KelObjectTabControl::tabSelected), this, 1024);
}

KelObjectTabControl::KelObjectTabControl(const KelObjectTabControl& other) : KelTabCtrl(other) { }

KelObjectTabControl& KelObjectTabControl::operator=(const KelObjectTabControl& other)
{
    if (&other != this)
        KelTabCtrl::operator=(other);
    return *this;
}

KelObjectTabControl::~KelObjectTabControl()
{
    disconnect(true, true);
}

// ==== the list protocol

void KelObjectTabControl::invalidate(KelBaseArray& array)
{
    fArray = &array;
    removeAll();
    const long count = array.length();
    for (long i = 0; i < count; ++i) {
        KelTabCtrlItem item;
        loadItemFromObject(item, array.elementAt(i));
        fTabItems.Add(item);
        insertItem(i, item);
    }
}

void KelObjectTabControl::insert(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    // Past the end is the end: the item list grows by one, never by a gap.
    index = std::min(index, getItemCount());
    KelTabCtrlItem item;
    loadItemFromObject(item, data.getValue(nullptr));
    fTabItems.InsertAt(static_cast<int>(index), item);
    insertItem(index, item);
}

void KelObjectTabControl::set(long index, KelDataObject& data)
{
    if (index < 0 || index >= getItemCount())
        return;
    KelTabCtrlItem& item = fTabItems.ElementAt(static_cast<int>(index));
    loadItemFromObject(item, data.getValue(nullptr));
    setItem(index, item);
}

void KelObjectTabControl::remove(long index)
{
    if (index < 0 || index >= getItemCount())
        return;
    fTabItems.RemoveAt(static_cast<int>(index));
    removeItem(index);
}

void KelObjectTabControl::removeAll()
{
    fTabItems.RemoveAll();
    send(TCM_DELETEALLITEMS);
}

void KelObjectTabControl::select(long index, bool)
{
    if (index < 0)
        return;
    SelectingScope scope(fSelectingFromArray);
    setTabNumber(index);
}

void KelObjectTabControl::tabSelected(KelProbeObject*)
{
    if (!fArray || fSelectingFromArray)
        return;
    const long index = fTabNumber;
    // Only an element the array has: a tab number from elsewhere selects
    // nothing.
    if (index < 0 || index >= fArray->length())
        return;
    fArray->singleSelectAt(index, 0, nullptr);
}

void KelObjectTabControl::loadItemFromObject(KelTabCtrlItem& item, const KelData& data)
{
    if (data.getType() != kelObjectType) {
        item.fCaption = KelString(data);
        return;
    }
    auto* object = static_cast<KelProbeObject*>(data);
    KelMetaObject* meta = object ? object->kelGetMetaObject() : nullptr;
    const long field = meta && fCaptionFieldName != KelAtom() ? meta->getFieldIndex(fCaptionFieldName) : -1;
    if (field < 0) {
        item.fCaption = KelString("Illegal Caption Name");
        return;
    }
    item.fCaption = kelElementText(data, field, false, "Illegal Caption Name");
}

// ==== properties

void KelObjectTabControl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelTabCtrl::setProperties(instance, local, sheet);
    fCaptionFieldName =
        instance.entryExists(kCaptionFieldName) ? KelAtom(instance.get(kCaptionFieldName)) : KelAtom();
}

KelTable& KelObjectTabControl::getProperties(bool sheet)
{
    KelTable& table = KelTabCtrl::getProperties(sheet);
    // The tabs are the array's, never stored.
    table.delIfExists(kTabs);
    table.setOrDefault(kCaptionFieldName, KelData(fCaptionFieldName), KelData(KelAtom()), sheet);
    return table;
}

KelString KelObjectTabControl::getPrettyName()
{
    return KelString(kPrettyName);
}

// ==== class glue: the list protocol called by name

KEL_FNOFT_H(KelObjectTabControl)
KEL_FNOFT_V(KelObjectTabControl, void, (KelBaseArray&), 0)
KEL_FNOFT_V(KelObjectTabControl, void, (long, KelDataObject&), 1)
KEL_FNOFT_V(KelObjectTabControl, void, (long, KelDataObject&), 2)
KEL_FNOFT_V(KelObjectTabControl, void, (long), 3)
KEL_FNOFT_V(KelObjectTabControl, void, (), 4)
KEL_FNOFT_V(KelObjectTabControl, void, (long, bool), 5)
KEL_FNOFT_T(KelObjectTabControl)
KEL_FNOFT_E(KelObjectTabControl, invalidate, kelAdapter)
KEL_FNOFT_E(KelObjectTabControl, insert, kelAdapter)
KEL_FNOFT_E(KelObjectTabControl, set, kelAdapter)
KEL_FNOFT_E(KelObjectTabControl, remove, kelAdapter)
KEL_FNOFT_E(KelObjectTabControl, removeAll, kelAdapter)
KEL_FNOFT_E(KelObjectTabControl, select, kelAdapter)
KEL_FNOFT_ET(KelObjectTabControl)
KEL_FNOPT_H(KelObjectTabControl, KelTabCtrl, 6)
KEL_FNOPT_E(KelObjectTabControl, 0)
KEL_FNOPT_E(KelObjectTabControl, 1)
KEL_FNOPT_E(KelObjectTabControl, 2)
KEL_FNOPT_E(KelObjectTabControl, 3)
KEL_FNOPT_E(KelObjectTabControl, 4)
KEL_FNOPT_E(KelObjectTabControl, 5)
KEL_FNOPT_T(KelObjectTabControl)
KEL_FIOFT_H(KelObjectTabControl)
KEL_FIOFT_T(KelObjectTabControl)
KEL_FIOFT_ET(KelObjectTabControl)
KEL_FIOPT_H(KelObjectTabControl, KelTabCtrl, 0)
KEL_FIOPT_T(KelObjectTabControl)

KEL_CTC(KelObjectTabControl, 0, KEL_VIEWS)
KEL_CREATE(KelObjectTabControl)
KEL_GET_MO(KelObjectTabControl)
