// The popup-dialog settings as the editing dialog shows them: the editor
// list, the stored table, and the conversions to and from a dialog argument.
#include <earginfo.hpp>

#include <kelconst.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const KelAtom& useDefaultDialog()
{
    static const KelAtom name("Use Default Dialog");
    return name;
}
const KelAtom& titleKey()
{
    static const KelAtom key("Title");
    return key;
}

KelObject* noEmbeddedDialog()
{
    return nullptr;
}

int intEntry(KelTable& table, const KelAtom& key, int defaultValue)
{
    return static_cast<int>(table.getOrDefault(key, KelData(defaultValue)));
}

bool boolEntry(KelTable& table, const KelAtom& key, bool defaultValue)
{
    return static_cast<bool>(table.getOrDefault(key, KelData(defaultValue)));
}

void appendNames(KelTypedSeq* names, std::vector<std::string>& out)
{
    if (!names)
        return;
    for (long i = 0; i < names->getLength(); ++i) {
        const KelAtom name(names->get(i));
        if (name != KEL_NIL_ATOM)
            out.emplace_back(name.str());
    }
    delete names;
}

} // namespace

constinit KelHookSlot<KelObject* (*)()> KelEditArgInfo::fGetContainerEmbeddedDialog { &noEmbeddedDialog };

KelEditArgInfo::KelEditArgInfo() : fEditorName(useDefaultDialog())
{
}

KelEditArgInfo::KelEditArgInfo(const KelEditArgInfo& other)
    : KelObject(other), fEditorNameList(other.fEditorNameList), fTitle(other.fTitle), fModality(other.fModality),
      fXPosition(other.fXPosition), fYPosition(other.fYPosition), fPositionType(other.fPositionType),
      fZonePosition(other.fZonePosition), fRelativeType(other.fRelativeType),
      fZonePositionType(other.fZonePositionType), fMousePositionType(other.fMousePositionType),
      fUseZonePosition(other.fUseZonePosition), fUseMousePosition(other.fUseMousePosition),
      fUseDefaultModality(other.fUseDefaultModality), fEditorName(other.fEditorName)
{
}

KelEditArgInfo::~KelEditArgInfo()
{
    disconnect(true, true);
}

KelEditArgInfo& KelEditArgInfo::operator=(const KelEditArgInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fEditorName = other.fEditorName;
    fEditorNameList = other.fEditorNameList;
    fTitle = other.fTitle;
    fModality = other.fModality;
    fXPosition = other.fXPosition;
    fYPosition = other.fYPosition;
    fPositionType = other.fPositionType;
    fZonePosition = other.fZonePosition;
    fRelativeType = other.fRelativeType;
    fZonePositionType = other.fZonePositionType;
    fMousePositionType = other.fMousePositionType;
    fUseZonePosition = other.fUseZonePosition;
    fUseMousePosition = other.fUseMousePosition;
    fUseDefaultModality = other.fUseDefaultModality;
    return *this;
}

void KelEditArgInfo::init(const KelAtom& className, bool withMenuEditors)
{
    fEditorNameList.removeAll();
    if (fEditorName == KEL_NIL_ATOM)
        fEditorName = KelAtom(KEL_DEFAULT_TITLE);
    KelObject* embedded = fGetContainerEmbeddedDialog();
    const bool java = embedded && embedded->getClassName() == KelAtom("KelJavaEmbeddedView");
    std::vector<std::string> names;
    appendNames(kelBuildEditorList(className, kelViewInteractorType, true, java), names);
    if (withMenuEditors)
        appendNames(kelBuildEditorList(className, kelMenuInteractorType, true, java), names);
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), useDefaultDialog().str());
    long found = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const KelAtom name(names[i].c_str());
        if (found < 0 && name == fEditorName)
            found = static_cast<long>(i);
        fEditorNameList.add(name);
    }
    fEditorNameList.singleSelectAt(found);
}

void KelEditArgInfo::takeSelectedEditor()
{
    const long selected = fEditorNameList.fSelectedAt;
    if (selected >= 0 && selected < fEditorNameList.length())
        fEditorName = KelAtom(fEditorNameList.elementAt(selected));
}

KelTable& KelEditArgInfo::getProperties(bool)
{
    auto* table = new KelTable(16, false, false);
    takeSelectedEditor();
    table->setOrDefault(kelNameKelEditViewName, KelData(fEditorName), KelData(useDefaultDialog()), false);
    table->setOrDefault(kelNameCaption, KelData(fTitle), KelData(KEL_DEFAULT_TITLE), false);
    table->setOrDefault(kelNameDialogModality, KelData(static_cast<int>(fModality)), KelData(1), false);
    // Long values against integer defaults: always written.
    table->setOrDefault(kelNameX, KelData(static_cast<long>(fXPosition)), KelData(0), false);
    table->setOrDefault(kelNameY, KelData(static_cast<long>(fYPosition)), KelData(0), false);
    table->setOrDefault(kelNameKelPositionType, KelData(static_cast<int>(fPositionType)), KelData(0), false);
    table->setOrDefault(kelNameKelZonePosition, KelData(static_cast<int>(fZonePosition)), KelData(4), false);
    table->setOrDefault(kelNameKelRelativeType, KelData(static_cast<int>(fRelativeType)), KelData(1), false);
    table->setOrDefault(kelNameKelZonePositionType, KelData(static_cast<int>(fZonePositionType)), KelData(4), false);
    table->setOrDefault(kelNameKelUseZonePosition, KelData(static_cast<bool>(fUseZonePosition)), KelData(true), false);
    table->setOrDefault(kelNameKelUseMousePosition, KelData(static_cast<bool>(fUseMousePosition)), KelData(true),
                        false);
    table->setOrDefault(kelNameKelMousePositionType, KelData(static_cast<int>(fMousePositionType)), KelData(0), false);
    table->setOrDefault(kelNameKelUseDefaultModality, KelData(static_cast<bool>(fUseDefaultModality)), KelData(true),
                        false);
    return *table;
}

void KelEditArgInfo::setProperties(KelTable& table, KelTable&, bool)
{
    if (table.entryExists(kelNameEditorName))
        fEditorName = KelAtom(table.get(kelNameEditorName));
    else
        fEditorName = KelAtom(table.getOrDefault(kelNameKelEditViewName, KelData(useDefaultDialog())));
    fTitle = KelString(table.getOrDefault(kelNameCaption, KelData(KEL_DEFAULT_TITLE)));
    if (fTitle == KEL_DEFAULT_TITLE)
        fTitle = KelString(table.getOrDefault(titleKey(), KelData(KEL_DEFAULT_TITLE)));
    if (table.entryExists(kelNameModalityState)) {
        const int state = static_cast<int>(table.get(kelNameModalityState));
        fModality = (state != 0 && state != 5) ? state - 1 : 1;
        table.del(kelNameModalityState);
    } else {
        fModality = intEntry(table, kelNameDialogModality, 1);
    }
    fXPosition = static_cast<long>(table.getOrDefault(kelNameX, KelData(0)));
    fYPosition = static_cast<long>(table.getOrDefault(kelNameY, KelData(0)));
    fPositionType = intEntry(table, kelNameKelPositionType, 0);
    fZonePosition = intEntry(table, kelNameKelZonePosition, 4);
    fRelativeType = intEntry(table, kelNameKelRelativeType, 1);
    fZonePositionType = intEntry(table, kelNameKelZonePositionType, 4);
    fUseZonePosition = boolEntry(table, kelNameKelUseZonePosition, true);
    fUseMousePosition = boolEntry(table, kelNameKelUseMousePosition, true);
    fMousePositionType = intEntry(table, kelNameKelMousePositionType, 0);
    fUseDefaultModality = boolEntry(table, kelNameKelUseDefaultModality, true);
}

KelDialogArg& KelEditArgInfo::getEditArg(KelDialogArg& arg)
{
    arg.init();
    takeSelectedEditor();
    const int positionType = fPositionType;
    if (positionType == 0)
        arg.fUsePosition = static_cast<bool>(fUseZonePosition) ? 1 : 0;
    else if (positionType == 1)
        arg.fUsePosition = static_cast<int>(fMousePositionType) == 0 ? 1 : 0;
    else
        arg.fUsePosition = 0;
    // The argument's point holds longs: an offset keeps all its bits.
    arg.fPosition = KelPoint(static_cast<long>(fXPosition), static_cast<long>(fYPosition));
    arg.fUseDefaultModality = static_cast<bool>(fUseDefaultModality);
    arg.fZonePosition = fZonePosition;
    arg.fZonePositionType = fZonePositionType;
    arg.fZoneType = fRelativeType;
    arg.fPositionType = positionType;
    arg.fDialogName = fEditorName;
    arg.fCaption = fTitle;
    arg.fModality = fModality;
    return arg;
}

void KelEditArgInfo::setEditArg(KelDialogArg& arg)
{
    if (arg.fUsePosition) {
        if (arg.fPositionType == 0)
            fUseZonePosition = true;
        else if (arg.fPositionType == 1)
            fUseMousePosition = true;
    } else if (arg.fPositionType == 1) {
        fMousePositionType = 1;
    }
    fXPosition = arg.fPosition.x;
    fYPosition = arg.fPosition.y;
    fUseDefaultModality = arg.fUseDefaultModality;
    fZonePosition = arg.fZonePosition;
    fZonePositionType = arg.fZonePositionType;
    fRelativeType = arg.fZoneType;
    fPositionType = arg.fPositionType;
    fEditorName = arg.fDialogName;
    fTitle = arg.fCaption;
    fModality = arg.fModality;
}

// ==== class glue: the editor list and the settings

KEL_BND()

KEL_FNOFT_H(KelEditArgInfo)
KEL_FNOFT_T(KelEditArgInfo)
KEL_FNOFT_ET(KelEditArgInfo)
KEL_FNOPT_H(KelEditArgInfo, KelObject, 0)
KEL_FNOPT_T(KelEditArgInfo)
KEL_FIOFT_H(KelEditArgInfo)
KEL_FIOFT_V(KelEditArgInfo, KelPrimitiveArray<KelAtom>, 0)
KEL_FIOFT_V(KelEditArgInfo, KelString, 1)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 2)
KEL_FIOFT_V(KelEditArgInfo, KelNum<long>, 3)
KEL_FIOFT_V(KelEditArgInfo, KelNum<long>, 4)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 5)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 6)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 7)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 8)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 9)
KEL_FIOFT_V(KelEditArgInfo, KelNum<int>, 10)
KEL_FIOFT_V(KelEditArgInfo, KelNum<bool>, 11)
KEL_FIOFT_V(KelEditArgInfo, KelNum<bool>, 12)
KEL_FIOFT_V(KelEditArgInfo, KelNum<bool>, 13)
KEL_FIOFT_T(KelEditArgInfo)
KEL_FIOFT_E(KelEditArgInfo, fEditorNameList)
KEL_FIOFT_E(KelEditArgInfo, fTitle)
KEL_FIOFT_E(KelEditArgInfo, fModality)
KEL_FIOFT_E(KelEditArgInfo, fXPosition)
KEL_FIOFT_E(KelEditArgInfo, fYPosition)
KEL_FIOFT_E(KelEditArgInfo, fPositionType)
KEL_FIOFT_E(KelEditArgInfo, fZonePosition)
KEL_FIOFT_E(KelEditArgInfo, fRelativeType)
KEL_FIOFT_E(KelEditArgInfo, fZonePositionType)
KEL_FIOFT_E(KelEditArgInfo, fMousePositionType)
KEL_FIOFT_E(KelEditArgInfo, fDeck)
KEL_FIOFT_E(KelEditArgInfo, fUseZonePosition)
KEL_FIOFT_E(KelEditArgInfo, fUseMousePosition)
KEL_FIOFT_E(KelEditArgInfo, fUseDefaultModality)
KEL_FIOFT_ET(KelEditArgInfo)
KEL_FIOPT_H(KelEditArgInfo, KelObject, 14)
KEL_FIOPT_E(KelEditArgInfo, 0, 0)
KEL_FIOPT_E(KelEditArgInfo, 1, 0)
KEL_FIOPT_E(KelEditArgInfo, 2, 0)
KEL_FIOPT_E(KelEditArgInfo, 3, 0)
KEL_FIOPT_E(KelEditArgInfo, 4, 0)
KEL_FIOPT_E(KelEditArgInfo, 5, 0)
KEL_FIOPT_E(KelEditArgInfo, 6, 0)
KEL_FIOPT_E(KelEditArgInfo, 7, 0)
KEL_FIOPT_E(KelEditArgInfo, 8, 0)
KEL_FIOPT_E(KelEditArgInfo, 9, 0)
KEL_FIOPT_E(KelEditArgInfo, 10, 0)
KEL_FIOPT_E(KelEditArgInfo, 11, 0)
KEL_FIOPT_E(KelEditArgInfo, 12, 0)
KEL_FIOPT_E(KelEditArgInfo, 13, 0)
KEL_FIOPT_T(KelEditArgInfo)

KEL_CTC(KelEditArgInfo, 0, KEL_OBJECT)
KEL_CREATE(KelEditArgInfo)
KEL_GET_MO(KelEditArgInfo)
