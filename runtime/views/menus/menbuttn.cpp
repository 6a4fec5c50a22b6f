// The command entries' views: their names in both forms of a menu, and the
// function binding of the object-bound one.
#include <menbuttn.hpp>

#include <shell.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

namespace {

const KelAtom kButtonViewName("Menu Function View");
const KelAtom kButtonMenuName("Menu Function Button");
const KelAtom kObjectViewName("Menu Object Button View");
const KelAtom kObjectMenuName("Menu Object Button");
constexpr long kObjectButtonViewClassCode = 28;

} // namespace

KelButtonMenuView::KelButtonMenuView()
{
    setInteractorName(kButtonViewName);
    setMenuInteractorName(kButtonMenuName);
    setMarked(false);
}

KelButtonMenuView& KelButtonMenuView::operator=(const KelButtonMenuView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuView::operator=(other);
    return *this;
}

KelButtonMenuView::~KelButtonMenuView() = default;

KelObjectButtonMenuView::KelObjectButtonMenuView()
{
    setInteractorName(kObjectViewName);
    setMenuInteractorName(kObjectMenuName);
    setMarked(false);
    fViewClassCode = kObjectButtonViewClassCode;
}

KelObjectButtonMenuView::KelObjectButtonMenuView(const KelObjectButtonMenuView& other)
    : KelButtonMenuView(other), fFunctionEdit(other.fFunctionEdit)
{
}

KelObjectButtonMenuView& KelObjectButtonMenuView::operator=(const KelObjectButtonMenuView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelButtonMenuView::operator=(other);
    fFunctionEdit = other.fFunctionEdit;
    return *this;
}

KelObjectButtonMenuView::~KelObjectButtonMenuView() = default;

KelTable& KelObjectButtonMenuView::getProperties(bool sheet)
{
    KelTable& table = KelMenuView::getProperties(sheet);
    const KelAtom argType = kelGetArgTypeEdited(KelRef<KelView>(this), getDataType(), getFieldName());
    fFunctionEdit.getEditProperties(table, argType, sheet, false);
    return table;
}

void KelObjectButtonMenuView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelMenuView::setProperties(instance, local, sheet);
    fFunctionEdit.setProperties(instance, local, sheet);
    if (!sheet || fConfiguredName == KEL_NIL_ATOM)
        fConfiguredName = KelAtom(getPrettyName());
}

KelString KelObjectButtonMenuView::getPrettyName()
{
    return KelString("Menu Button");
}

KEL_GLUE_WITHOUT_MEMBERS(KelButtonMenuView, KelMenuView, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelObjectButtonMenuView, KelButtonMenuView, KEL_VIEWS)
