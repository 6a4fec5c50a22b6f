// The object-to-function mapper's property sheet: the parameters' entries
// with the members that fit them, the return choices, the table the sheet
// shows, the choices written back into the mapper, and the class glue.
#include <mapobjfnsheet.hpp>

#include <fielddesc.hpp>
#include <funcel.hpp>
#include <kelvaluenames.hpp>
#include <mapobjfn.hpp>
#include <metaobj.hpp>
#include <multiarg.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <typeel.hpp>

namespace {

KelFunctionDescriptor* descriptorOf(KelMapObjectToFunction& mapper)
{
    auto* function = dynamic_cast<KelFunctionElement*>(mapper.getFunctionElement());
    return function ? function->getFunctionDescriptor() : nullptr;
}

KelAtom selectedIn(const KelTypedSeq& choices)
{
    const long selected = choices.selected();
    if (selected < 0 || selected >= choices.getLength())
        return KEL_NIL_ATOM;
    return KelAtom(choices.get(selected));
}

// Selects the first entry of that name; the first entry when none has it.
void selectName(KelTypedSeq& choices, const KelAtom& name)
{
    for (long i = 0; i < choices.getLength(); ++i) {
        if (KelAtom(choices.get(i)) == name) {
            choices.select(i);
            return;
        }
    }
    choices.select(0);
}

KelTypedSeq* pickListIn(KelTable& table, const KelAtom& key)
{
    KelData& entry = table.getIfExists(key);
    return entry.getType() == kelSeqType ? static_cast<KelTypedSeq*>(entry) : nullptr;
}

KelTypedSeq* copyOf(const KelTypedSeq& choices)
{
    return new KelTypedSeq(choices);
}

} // namespace

const KelAtom& KelObjToFncMapPropertyObject::noneName()
{
    static const KelAtom name("(None)");
    return name;
}

const KelAtom& KelObjToFncMapPropertyObject::returnKey()
{
    static const KelAtom key("Return to member");
    return key;
}

KelObjToFncMapPropertyObject::KelObjToFncMapPropertyObject() = default;

KelObjToFncMapPropertyObject::KelObjToFncMapPropertyObject(KelMapObjectToFunction* mapper, KelTable* table)
    : fTable(table), fMapper(mapper),
      fParameterEntries(mapper && mapper->fDescriptorCount > 0 ? mapper->fDescriptorCount : 4, false, false),
      fReturnChoices(kelAtomType, mapper && mapper->fDescriptorCount > 0 ? mapper->fDescriptorCount : 4, true)
{
    initLists();
    getProperties();
    if (fTable)
        setProperties(*fTable);
}

KelObjToFncMapPropertyObject::KelObjToFncMapPropertyObject(const KelObjToFncMapPropertyObject& other)
    : KelPropertyObject(other), fTable(other.fTable), fMapper(other.fMapper),
      fParameterEntries(other.fParameterEntries), fReturnChoices(other.fReturnChoices),
      fPickListFlags(other.fPickListFlags), fHasReturnChoices(other.fHasReturnChoices)
{
}

KelObjToFncMapPropertyObject::~KelObjToFncMapPropertyObject()
{
    disconnect(true, true);
}

KelObjToFncMapPropertyObject& KelObjToFncMapPropertyObject::operator=(const KelObjToFncMapPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fTable = other.fTable;
    fMapper = other.fMapper;
    fParameterEntries = other.fParameterEntries;
    fReturnChoices = other.fReturnChoices;
    fPickListFlags = other.fPickListFlags;
    fHasReturnChoices = other.fHasReturnChoices;
    return *this;
}

bool KelObjToFncMapPropertyObject::isPickList(long entry)
{
    return entry < fPickListFlags.length() && static_cast<bool>(fPickListFlags.elementAt(entry));
}

void KelObjToFncMapPropertyObject::addEntry(const KelAtom& name, const KelData& value)
{
    // One entry per parameter, in order, even where names repeat.
    fParameterEntries.insert(fParameterEntries.getLength(), name, value);
}

void KelObjToFncMapPropertyObject::emptyLists()
{
    fParameterEntries.setLength(0);
    fReturnChoices.setLength(0);
    fPickListFlags.removeAll();
    fHasReturnChoices = false;
}

void KelObjToFncMapPropertyObject::matchObjectFields(KelParameterDescriptor* parameter, KelMetaObject* meta,
                                                     KelTypedSeq& list)
{
    if (!parameter || !meta)
        return;
    for (long i = 0; i < meta->getFieldCount(); ++i) {
        if (KelTypeElement::matchType(meta->getFieldTypeName(i), parameter->getType()))
            list.pushValue(KelData(meta->getFieldName(i)));
    }
}

void KelObjToFncMapPropertyObject::initLists()
{
    emptyLists();
    if (!fMapper)
        return;
    KelFunctionDescriptor* descriptor = descriptorOf(*fMapper);
    if (!descriptor)
        return;
    // The class's signature carries only types: the names come from the
    // function's description.
    KelSignatureDescriptor signature = kelNamedSignature(*descriptor);
    KelMetaObject* meta = fMapper->getObjectMetaData();
    for (long i = 0; i < signature.length(); ++i) {
        KelParameterDescriptor& parameter = signature[i];
        if (parameter.getType() == kelNameVoid)
            continue;
        KelTypedSeq matches(kelAtomType, 4, true);
        matchObjectFields(&parameter, meta, matches);
        const KelAtom name = parameter.getName();
        if (matches.getLength() < 2) {
            fPickListFlags.add(false);
            addEntry(name, KelData(matches.getLength() == 1 ? KelAtom(matches.get(0)) : KEL_NIL_ATOM));
        } else {
            fPickListFlags.add(true);
            addEntry(name, KelData(static_cast<const KelTypedSeq*>(copyOf(matches))));
        }
    }
    if (!fMapper->fReturnsValue)
        return;
    fReturnChoices.pushValue(KelData(noneName()));
    matchObjectFields(&signature.getReturnType(), meta, fReturnChoices);
    fHasReturnChoices = fReturnChoices.getLength() > 1;
}

void KelObjToFncMapPropertyObject::getProperties()
{
    if (!fTable || !fMapper)
        return;
    KelTable& sheet = *fTable;
    const KelTypedSeq* current = fMapper->fParameterMembers;
    for (long k = 0; k < fParameterEntries.getLength(); ++k) {
        const KelAtom& name = fParameterEntries.getAtomFromIndex(k);
        KelData& entry = fParameterEntries.get(k);
        if (!isPickList(k)) {
            sheet.set(name, entry);
            continue;
        }
        KelTypedSeq* choices = copyOf(*static_cast<KelTypedSeq*>(entry));
        selectName(*choices, current && k < current->getLength() ? KelAtom(current->get(k)) : KEL_NIL_ATOM);
        sheet.set(name, KelData(static_cast<const KelTypedSeq*>(choices)));
    }
    if (!fHasReturnChoices)
        return;
    KelTypedSeq* choices = copyOf(fReturnChoices);
    selectName(*choices, fMapper->fReturnMember);
    sheet.set(returnKey(), KelData(static_cast<const KelTypedSeq*>(choices)));
}

void KelObjToFncMapPropertyObject::setProperties(KelTable& properties)
{
    if (!fMapper)
        return;
    if (!fMapper->fParameterMembers)
        fMapper->fParameterMembers = new KelTypedSeq(kelAtomType, 4, true);
    KelTypedSeq& members = *fMapper->fParameterMembers;
    members.setLength(0);
    for (long k = 0; k < fParameterEntries.getLength(); ++k) {
        const KelAtom& name = fParameterEntries.getAtomFromIndex(k);
        KelAtom chosen = KEL_NIL_ATOM;
        if (!isPickList(k))
            chosen = KelAtom(properties.getOrDefault(name, fParameterEntries.get(k)));
        else if (KelTypedSeq* choices = pickListIn(properties, name))
            chosen = selectedIn(*choices);
        members.pushValue(KelData(chosen));
    }
    if (fHasReturnChoices) {
        if (KelTypedSeq* choices = pickListIn(properties, returnKey()))
            fMapper->fReturnMember = selectedIn(*choices);
    }
    fMapper->dropMemberIndices();
}

// --- what the mapper asks of its property object

KelObjToFncMapPropertyObject* kelNewPropertyObject(KelMapObjectToFunction* mapper, KelTable* table)
{
    return new KelObjToFncMapPropertyObject(mapper, table);
}

void kelPropertyObjectSetProperties(KelObjToFncMapPropertyObject* object, KelTable& table)
{
    object->setProperties(table);
}

void kelDeletePropertyObject(KelObjToFncMapPropertyObject* object)
{
    delete object;
}

// ==== class glue: no members of its own

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelObjToFncMapPropertyObject, KelPropertyObject, KEL_OBJECT)
