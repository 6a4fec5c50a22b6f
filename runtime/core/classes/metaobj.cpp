// The meta-object base: registration and unregistration, look-up by name
// with template instances, the queries that follow from the abstract ones,
// companion data, the two iterators and the name lists of property views.
//
// Look-ups of template names leave the full name as an alias of another
// class's meta-object in the registry. Aliases are kept in a small register
// of their own, so that a meta-object that goes away (its library unloaded)
// takes every alias of itself with it and no name is left pointing at it.
#include "metaobj.hpp"

#include "values/coreatomlist.hpp"
#include "fielddesc.hpp"
#include "fieldchanges.hpp"
#include "filepath.hpp"
#include "kelapp.hpp"
#include "kelclass.hpp"
#include "kelcoredata.hpp"
#include "keldebug.hpp"
#include "kelsystem.hpp"
#include "kelvaluenames.hpp"
#include "metanames.hpp"
#include "redirect.hpp"
#include "sigdesc.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/afx_except.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace {

KelMetaObject* registeredUnder(const KelAtom& name)
{
    return static_cast<KelMetaObject*>(name.getCompanionData());
}

// Names whose registry entry is an alias made by a template look-up. Made on
// first use and gone with its last entry, so that it never outlives the
// meta-objects it speaks of.
std::vector<_KelAtomRecord*>* gAliases = nullptr;

void recordAlias(const KelAtom& name)
{
    if (!gAliases)
        gAliases = new std::vector<_KelAtomRecord*>;
    if (std::find(gAliases->begin(), gAliases->end(), name) == gAliases->end())
        gAliases->push_back(name);
}

bool isAlias(const KelAtom& name)
{
    return gAliases && std::find(gAliases->begin(), gAliases->end(), name) != gAliases->end();
}

void dropAlias(const KelAtom& name)
{
    if (!gAliases)
        return;
    gAliases->erase(std::remove(gAliases->begin(), gAliases->end(), name), gAliases->end());
    if (gAliases->empty()) {
        delete gAliases;
        gAliases = nullptr;
    }
}

// Clears every alias that names the meta-object.
void forgetAliasesOf(KelMetaObject* meta)
{
    if (!gAliases)
        return;
    std::vector<_KelAtomRecord*> names = *gAliases;
    for (_KelAtomRecord* record : names) {
        KelAtom name(record, 0);
        if (registeredUnder(name) != meta)
            continue;
        name.setCompanionData(nullptr);
        dropAlias(name);
    }
}

void showClash(const KelAtom& name)
{
    KelString text;
    text.formatKpjMessage(2003, name.str());
    KelString caption;
    caption.loadKpjString(2004);
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, caption, 1);
}

std::string stripBlanks(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// "unsigned long" becomes "ULong", "int" becomes "Int".
std::string shortNumberName(std::string argument)
{
    if (argument.empty())
        return argument;
    argument[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[0])));
    if (argument[0] != 'U')
        return argument;
    argument.erase(1, 8);
    if (argument.size() > 1)
        argument[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
    return argument;
}

// The redirecting meta-object for `fullName` over the meta-object of
// `templateName`, or null when that is not registered.
KelMetaObject* redirectOver(const KelAtom& templateName, const KelAtom& fullName, const KelAtom& element,
                            bool runTimeOnly)
{
    auto* target = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(templateName, runTimeOnly));
    if (!target)
        return nullptr;
    return new KelRedirectMetaObject(target, fullName, element);
}

KelMetaObject* templateInstance(const KelAtom& fullName, bool runTimeOnly)
{
    std::string text = fullName.str();
    std::size_t open = text.find('<');
    if (open == std::string::npos || open == 0)
        return nullptr;
    KelAtom base(stripBlanks(text.substr(0, open)).c_str());
    std::string argument = stripBlanks(text.substr(open + 1));
    if (!argument.empty())
        argument.pop_back();
    argument = stripBlanks(argument);
    KelAtom element(argument.c_str());

    if (base == kelMetaKelArray || base == kelMetaKelArrayRef)
        return redirectOver(kelMetaKelObjectDataArray, fullName, element, runTimeOnly);
    if (base == kelMetaKelPrimitiveArray || base == kelMetaKelPrimitiveArrayRef)
        return redirectOver(kelMetaKelBaseArray, fullName, element, runTimeOnly);
    if (base == kelMetaKelEnumT)
        return KelMetaObject::getMetaObject(element, runTimeOnly);
    if (base == kelMetaKelNum) {
        std::string name = "Kel" + shortNumberName(argument);
        return KelMetaObject::getMetaObject(KelAtom(name.c_str()), runTimeOnly);
    }
    return redirectOver(base, fullName, element, runTimeOnly);
}

bool nameIsOneOf(const KelAtom& name, std::initializer_list<const KelAtom*> names)
{
    for (const KelAtom* candidate : names) {
        if (name == *candidate)
            return true;
    }
    return false;
}

KelTypedSeq* listOrNew(KelTypedSeq* list)
{
    return list ? list : new KelTypedSeq(kelAtomType, 8, true);
}

void selectName(KelTypedSeq* list, const KelAtom& name)
{
    list->findValue(KelData(name), nullptr);
}

} // namespace

// --- construction and registration

KelMetaObject::RegistrationNote KelMetaObject::fRegistrationNote;

KelMetaObject::KelMetaObject(const KelAtom& name, unsigned size, CreateFunction create, void* fields,
                             void* functions, bool projectFlag)
    : fName(name), fCreate(create), fObjectSize(size), fFields(fields), fFunctions(functions),
      fProjectFlag(projectFlag)
{
    fRegistrationNote = {};
    KelMetaObject* current = registeredUnder(name);
    // A name that a template look-up aliased is free for a class of its own.
    if (current && isAlias(name)) {
        name.setCompanionData(nullptr);
        dropAlias(name);
        current = nullptr;
    }
    if (fProjectFlag) {
        if (!current) {
            setMetaObject(name, this);
            return;
        }
        KEL_ASSERT_APPLICATION_THREAD("the meta-object registry changed off the application's thread");
        current->setDTMetaObject(kelDTMetaObjectOf(this));
        return;
    }
    if (!current) {
        setMetaObject(name, this);
        return;
    }
    if (current->isProjectMO()) {
        setMetaObject(name, this);
        fRegistrationNote.replacedProject = current;
        return;
    }
    if (size != 0 || create || fields || functions) {
        showClash(name);
        return;
    }
    fRegistrationNote.firstRegistration = current;
}

KelMetaObject::KelMetaObject(KelMetaObject* other)
    : fName(other->fName), fCreate(other->fCreate), fObjectSize(other->fObjectSize), fFields(other->fFields),
      fFunctions(other->fFunctions), fProjectFlag(other->fProjectFlag)
{
}

namespace {

std::atomic<unsigned long> gMemberTablesChanges { 0 };

} // namespace

unsigned long kelMemberTablesChangeCount()
{
    return gMemberTablesChanges.load(std::memory_order_acquire);
}

void kelNoteMemberTablesChanged()
{
    gMemberTablesChanges.fetch_add(1, std::memory_order_acq_rel);
}

KelMetaObject::~KelMetaObject()
{
    // What was remembered of this class must not be taken for a class made
    // later at the same address.
    kelNoteMemberTablesChanged();
    KelMetaObject* current = registeredUnder(fName);
    if (current == this) {
        setMetaObject(fName, nullptr);
    } else if (fProjectFlag && current && current->getDTMetaObject() == kelDTMetaObjectOf(this)) {
        // Only our own link: another design-time object may have taken it.
        KEL_ASSERT_APPLICATION_THREAD("the meta-object registry changed off the application's thread");
        current->setDTMetaObject(nullptr);
    }
    forgetAliasesOf(this);
    delete fCompanionData;
    fCompanionData = nullptr;
    delete fFieldEntries.exchange(nullptr);
    KelRedirectMetaObject::removeRedirectors(this);
}

KelMetaObject::RegistrationNote KelMetaObject::takeRegistrationNote()
{
    RegistrationNote note = fRegistrationNote;
    fRegistrationNote = {};
    return note;
}

void KelMetaObject::setMetaObject(const KelAtom& className, KelMetaObject* meta)
{
    KEL_ASSERT_APPLICATION_THREAD("the meta-object registry changed off the application's thread");
    if (meta)
        meta->fName = className;
    dropAlias(className);
    className.setCompanionData(meta);
}

KelMetaObject* KelMetaObject::getMetaObject(const KelAtom& className, bool runTimeOnly)
{
    KelMetaObject* meta = registeredUnder(className);
    if (!meta) {
        meta = templateInstance(className, runTimeOnly);
        if (meta && !meta->isProjectMO() && !registeredUnder(className)) {
            KEL_ASSERT_APPLICATION_THREAD("the meta-object registry changed off the application's thread");
            className.setCompanionData(meta);
            recordAlias(className);
        }
    }
    if (!meta || runTimeOnly)
        return meta;
    KelDTMetaObject* link = meta->getDTMetaObject();
    if (!link)
        return meta;
    KelMetaObject* design = kelMetaObjectOf(link);
    design->setElementType(meta->getElementType());
    return design;
}

KelDTMetaObject* KelMetaObject::getDTMetaObject(const KelAtom& className)
{
    KelMetaObject* meta = registeredUnder(className);
    return meta ? meta->getDTMetaObject() : nullptr;
}

// --- defaults of the virtual queries

void* KelMetaObject::getClassElement()
{
    return nullptr;
}

bool KelMetaObject::isLegal()
{
    return reinterpret_cast<std::uintptr_t>(this) > 4;
}

long KelMetaObject::getFieldCount()
{
    return getFieldBaseIndex() + getLocalFieldCount();
}

long KelMetaObject::getFunctionCount()
{
    return getFunctionBaseIndex() + getLocalFunctionCount();
}

long KelMetaObject::getConnectionCount()
{
    return getConnectionBaseIndex() + getLocalConnectionCount();
}

KelAtom KelMetaObject::getDefiningClassFromFieldIndex(long index)
{
    if (index >= getFieldBaseIndex())
        return fName;
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getDefiningClassFromFieldIndex(index) : KEL_NIL_ATOM;
}

KelAtom KelMetaObject::getDefiningClassFromFunctionIndex(long index)
{
    if (index >= getFunctionBaseIndex())
        return fName;
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getDefiningClassFromFunctionIndex(index) : KEL_NIL_ATOM;
}

KelAtom KelMetaObject::getDefiningClassFromConnectionIndex(long index)
{
    if (index >= getConnectionBaseIndex())
        return fName;
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getDefiningClassFromConnectionIndex(index) : KEL_NIL_ATOM;
}

KelAtom KelMetaObject::getDefiningClassFromConnectionName(const KelAtom& name)
{
    return getDefiningClassFromConnectionIndex(getControlIndex(name));
}

bool KelMetaObject::fieldHasAttribute(long index, const KelAtom& attribute)
{
    if (index < 0)
        return false;
    return getFieldAttributeByIndex(index, attribute, KelData()).getType() != kelVoidType;
}

bool KelMetaObject::fieldHasProperty(long index, const KelAtom& property)
{
    if (index < 0)
        return false;
    return getFieldPropertyByIndex(index, property, KelData()).getType() != kelVoidType;
}

bool KelMetaObject::functionHasAttribute(long index, const KelAtom& attribute)
{
    if (index < 0)
        return false;
    return getFunctionAttributeByIndex(index, attribute, KelData()).getType() != kelVoidType;
}

bool KelMetaObject::functionHasProperty(long index, const KelAtom& property)
{
    if (index < 0)
        return false;
    return getFunctionPropertyByIndex(index, property, KelData()).getType() != kelVoidType;
}

KelMetaObject* KelMetaObject::getFieldTypeMetaObject(long index)
{
    return getMetaObject(getFieldTypeName(index), !isProjectMO());
}

KelMetaObject* KelMetaObject::getFieldElementTypeMetaObject(long index)
{
    return getMetaObject(getFieldElementTypeName(index), !isProjectMO());
}

KelMetaObject* KelMetaObject::getFunctionReturnTypeMetaObject(long index)
{
    return getMetaObject(getFunctionReturnTypeName(index), !isProjectMO());
}

bool KelMetaObject::fieldIsInherited(long index)
{
    return index >= 0 && index < getFieldBaseIndex();
}

bool KelMetaObject::fieldIsInline(long index)
{
    return !static_cast<bool>(getFieldAttributeByIndex(index, kelPropPointer, KelData(false)));
}

bool KelMetaObject::fieldIsStatic(long index)
{
    return static_cast<bool>(getFieldAttributeByIndex(index, kelPropStatic, KelData(false)));
}

bool KelMetaObject::functionIsInherited(long index)
{
    return index >= 0 && index < getFunctionBaseIndex();
}

bool KelMetaObject::connectionIsInherited(long index)
{
    return index >= 0 && index < getConnectionBaseIndex();
}

KelTable* KelMetaObject::getControlTableFromName(const KelAtom& name)
{
    long index = getControlIndex(name);
    return index < 0 ? nullptr : getConnectionTable(index);
}

KelTable* KelMetaObject::getComposedViewTableFromName(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    KelAtom viewName = name;
    if (viewName == kelMetaUseDefaultDialog)
        viewName = getDefaultView(kelViewInteractorType, true, dialogType, false);
    long index = getComposedViewIndex(viewName, dialogType, inherited);
    return index < 0 ? nullptr : getConnectionTable(index);
}

// --- inheritance

KelMetaObject* KelMetaObject::getSuperClassMO()
{
    if (fName == kelNameKelProbeObject)
        return nullptr;
    KelAtom superName = getSuperClassName();
    if (superName == KEL_NIL_ATOM)
        return nullptr;
    return getMetaObject(superName, !isProjectMO());
}

bool KelMetaObject::inheritsFrom(const KelAtom& className)
{
    // A loop of superclasses in broken tables must not hang the caller.
    int depth = 0;
    for (KelMetaObject* super = getSuperClassMO(); super && depth < 1024; super = super->getSuperClassMO(), ++depth) {
        if (super->className() == className)
            return true;
    }
    return false;
}

bool KelMetaObject::isA(const KelAtom& className)
{
    return this->className() == className || inheritsFrom(className);
}

// --- members by name

long KelMetaObject::getIndexFromMemberName(const KelAtom& name, MetaType& kind)
{
    kind = kelMetaField;
    long index = getFieldIndex(name);
    if (index >= 0)
        return index;
    kind = kelMetaFunction;
    index = getFunctionIndex(name);
    if (index >= 0)
        return index;
    kind = kelMetaNone;
    return index;
}

bool KelMetaObject::fieldOrFunctionExists(const KelAtom& name)
{
    MetaType kind;
    return getIndexFromMemberName(name, kind) >= 0;
}

KelData& KelMetaObject::getMemberProperty(const KelAtom& member, const KelAtom& property, const KelData& defaultValue)
{
    MetaType kind;
    long index = getIndexFromMemberName(member, kind);
    if (kind == kelMetaField)
        return getFieldPropertyByIndex(index, property, defaultValue);
    if (kind == kelMetaFunction)
        return getFunctionPropertyByIndex(index, property, defaultValue);
    static KelData answer;
    answer = defaultValue;
    return answer;
}

KelData& KelMetaObject::getFieldAttributeByName(const KelAtom& field, const KelAtom& attribute,
                                                const KelData& defaultValue)
{
    return getFieldAttributeByIndex(getFieldIndex(field), attribute, defaultValue);
}

KelData& KelMetaObject::getFieldPropertyByName(const KelAtom& field, const KelAtom& property,
                                               const KelData& defaultValue)
{
    return getFieldPropertyByIndex(getFieldIndex(field), property, defaultValue);
}

KelData& KelMetaObject::getFunctionAttributeByName(const KelAtom& function, const KelAtom& attribute,
                                                   const KelData& defaultValue)
{
    return getFunctionAttributeByIndex(getFunctionIndex(function), attribute, defaultValue);
}

KelData& KelMetaObject::getFunctionPropertyByName(const KelAtom& function, const KelAtom& property,
                                                  const KelData& defaultValue)
{
    return getFunctionPropertyByIndex(getFunctionIndex(function), property, defaultValue);
}

KelData& KelMetaObject::getControlAttributeByName(const KelAtom& control, const KelAtom& attribute,
                                                  const KelData& defaultValue)
{
    return getConnectionAttributeByIndex(getControlIndex(control), attribute, defaultValue);
}

KelData& KelMetaObject::getComposedViewAttributeByName(const KelAtom& view, const KelAtom& attribute,
                                                       const KelData& defaultValue, KelDialogType dialogType)
{
    return getConnectionAttributeByIndex(getComposedViewIndex(view, dialogType, true), attribute, defaultValue);
}

KelAtom KelMetaObject::getDefiningClassFromFieldName(const KelAtom& field)
{
    return getDefiningClassFromFieldIndex(getFieldIndex(field));
}

KelAtom KelMetaObject::getDefiningClassFromFunctionName(const KelAtom& function)
{
    return getDefiningClassFromFunctionIndex(getFunctionIndex(function));
}

// --- kinds and flags

bool KelMetaObject::isClass()
{
    MetaType kind = getKind();
    return kind == kelMetaClass || kind == kelMetaClassTemplate || kind == kelMetaTemplateClass;
}

bool KelMetaObject::isPrimitive()
{
    MetaType kind = getKind();
    return kind == kelMetaPrimitive || kind == kelMetaEnumeration;
}

bool KelMetaObject::isProjectMO()
{
    return fProjectFlag;
}

bool KelMetaObject::isCompiled()
{
    return true;
}

bool KelMetaObject::isImported()
{
    return static_cast<bool>(getClassAttribute(kelPropIsImported, KelData(false)));
}

KelAtom KelMetaObject::className()
{
    return fName;
}

bool KelMetaObject::canBeField()
{
    if (!KelCoreData::getisBuilderRuntime()())
        return false;
    if (KelCoreData::getgetOBP()())
        return true;
    return !nameIsOneOf(fName, { &kelMetaKelAccelPropertyObject, &kelMetaKelDocumentRegistry,
                                 &kelMetaKelDocumentRegistryElement, &kelMetaKelLayout, &kelMetaKelResource });
}

bool KelMetaObject::canBeSuperClass()
{
    if (!isClass() || !KelCoreData::getisBuilderRuntime()())
        return false;
    if (KelCoreData::getgetOBP()())
        return true;
    if (nameIsOneOf(fName, { &kelMetaKelListBox, &kelMetaKelStringType, &kelMetaKelComboBox, &kelMetaKelScrollView,
                             &kelMetaKelShell }))
        return true;
    if (isA(kelMetaKelUserView))
        return true;
    if (isA(kelMetaKelInteractor) || isA(kelMetaKelMapElement) || isA(kelMetaKelEditor) || isPrivateClass() ||
        isA(kelMetaKelTypeElement))
        return false;
    return !nameIsOneOf(fName, { &kelMetaKelAccelPropertyObject, &kelMetaKelDocumentRegistry,
                                 &kelMetaKelDocumentRegistryElement, &kelMetaKelLayout });
}

bool KelMetaObject::isMFCClass(bool searchSuperClasses)
{
    if (getMFCMixInClass() != KEL_NIL_ATOM)
        return true;
    if (!searchSuperClasses)
        return false;
    KelMetaObject* super = getSuperClassMO();
    return super && super->isMFCClass(true);
}

bool KelMetaObject::classHasAttribute(const KelAtom& attribute)
{
    return getClassAttribute(attribute, KelData()).getType() != kelVoidType;
}

bool KelMetaObject::classHasProperty(const KelAtom& property)
{
    return getClassProperty(property, KelData()).getType() != kelVoidType;
}

// --- templates

namespace {

KelTable* templateParameters(KelMetaObject* meta)
{
    KelData& value = meta->getClassProperty(kelPropTemplateParameters, KelData());
    return value.getType() == kelTableType ? static_cast<KelTable*>(value) : nullptr;
}

} // namespace

int KelMetaObject::getTemplateParamCount()
{
    KelTable* parameters = templateParameters(this);
    return parameters ? static_cast<int>(parameters->getLength()) : 0;
}

KelAtom KelMetaObject::getTemplateParam(int index, KelAtom& value)
{
    KelTable* parameters = templateParameters(this);
    if (!parameters || index < 0 || index >= parameters->getLength()) {
        value = KEL_NIL_ATOM;
        return KEL_NIL_ATOM;
    }
    value = KelAtom(parameters->get(static_cast<long>(index)));
    return parameters->getAtomFromIndex(index);
}

bool KelMetaObject::getTemplateParam(const KelAtom& name, KelAtom& value)
{
    KelTable* parameters = templateParameters(this);
    long index = parameters ? parameters->getIndexFromAtom(name) : -1;
    if (index < 0) {
        value = KEL_NIL_ATOM;
        return false;
    }
    value = KelAtom(parameters->get(index));
    return true;
}

bool KelMetaObject::isTemplateParamName(const KelAtom& name)
{
    KelTable* parameters = templateParameters(this);
    return parameters && parameters->getIndexFromAtom(name) >= 0;
}

KelAtom KelMetaObject::getElementType()
{
    if (fName == kelMetaKelObjectDataArray)
        return kelNameKelObject;
    if (fName == kelMetaKelBaseArray)
        return kelNameKelProbeObject;
    return fName;
}

void KelMetaObject::setElementType(const KelAtom&)
{
}

// --- creation and code tables

unsigned KelMetaObject::getObjectSize()
{
    return fObjectSize;
}

KelProbeObject* KelMetaObject::create(KelProbeObject* source)
{
    return fCreate ? fCreate(source) : nullptr;
}

void* KelMetaObject::getFields()
{
    getFieldBaseIndex();
    return fFields;
}

void* KelMetaObject::getFunctions()
{
    getFunctionBaseIndex();
    return fFunctions;
}

// --- answers a compiled class's description keeps

bool KelMetaObject::keepsItsAnswers()
{
    signed char keeps = fKeepsAnswers.load(std::memory_order_relaxed);
    if (keeps < 0) {
        // A subclass may answer from something that changes (a design-time
        // description, a test's stand-in); the run-time meta-object reads
        // its class table once and caches every list and base index.
        keeps = typeid(*this) == typeid(KelRTMetaObject) ? 1 : 0;
        fKeepsAnswers.store(keeps, std::memory_order_relaxed);
    }
    return keeps == 1;
}

void KelMetaObject::rememberFieldEntry(long index, void* const* entry)
{
    if (index < 0 || !entry || !keepsItsAnswers())
        return;
    FieldEntries* entries = fFieldEntries.load(std::memory_order_acquire);
    if (!entries) {
        const long count = getFieldCount();
        if (index >= count)
            return;
        auto* made = new FieldEntries;
        made->count = static_cast<unsigned long>(count);
        made->entries.reset(new std::atomic<void* const*>[made->count]);
        for (unsigned long i = 0; i < made->count; ++i)
            made->entries[i].store(nullptr, std::memory_order_relaxed);
        // Another thread may have made the slots meanwhile: its stay.
        if (fFieldEntries.compare_exchange_strong(entries, made, std::memory_order_acq_rel))
            entries = made;
        else
            delete made;
    }
    if (static_cast<unsigned long>(index) < entries->count)
        entries->entries[index].store(entry, std::memory_order_relaxed);
}

// --- companion data

KelTable* KelMetaObject::getCompanionDataList()
{
    if (!fCompanionData)
        fCompanionData = new KelTable(4, false, false);
    return fCompanionData;
}

KelData KelMetaObject::getCompanionData(const KelAtom& key)
{
    KelData value;
    getCompanionDataList()->get(key, value);
    return value;
}

void KelMetaObject::setCompanionData(const KelAtom& key, const KelData& value)
{
    getCompanionDataList()->set(key, value);
}

void KelMetaObject::removeCompanionData(const KelAtom& key)
{
    getCompanionDataList()->delIfExists(key);
}

KelData KelMetaObject::getCompanionData(const KelAtom& className, const KelAtom& key)
{
    KelMetaObject* meta = getMetaObject(className, true);
    return meta ? meta->getCompanionData(key) : KelData();
}

void KelMetaObject::setCompanionData(const KelAtom& className, const KelAtom& key, const KelData& value)
{
    if (KelMetaObject* meta = getMetaObject(className, true))
        meta->setCompanionData(key, value);
}

void KelMetaObject::removeCompanionData(const KelAtom& className, const KelAtom& key)
{
    if (KelMetaObject* meta = getMetaObject(className, true))
        meta->removeCompanionData(key);
}

// --- questions by class name

bool KelMetaObject::classFieldExists(const KelAtom& className, const KelAtom& field)
{
    KelMetaObject* meta = getMetaObject(className, false);
    return meta && meta->fieldExists(field, true);
}

bool KelMetaObject::classFunctionExists(const KelAtom& className, const KelAtom& function)
{
    KelMetaObject* meta = getMetaObject(className, true);
    return meta && meta->functionExists(function, true);
}

unsigned KelMetaObject::getSizeFromName(const KelAtom& className)
{
    KelMetaObject* meta = getMetaObject(className, true);
    return meta ? meta->getObjectSize() : 0;
}

KelProbeObject* KelMetaObject::createFromName(const KelAtom& className, KelProbeObject* source)
{
    KelMetaObject* meta = getMetaObject(className, true);
    return meta ? meta->create(source) : nullptr;
}

namespace {

// The application's project descriptor; none while the application has no
// resource table to read it from.
KelTable* applicationProjectDescriptor()
{
    try {
        return KEL::getProjectDescriptor(nullptr);
    } catch (const KelString&) {
        return nullptr;
    } catch (CException*) {
        return nullptr;
    }
}

} // namespace

KelAtom KelMetaObject::getFrameworkClassName()
{
    KelTable* project = applicationProjectDescriptor();
    if (!project)
        return kelNameKelFramework;
    return KelAtom(project->getOrDefault(kelNameKelFramework, KelData(kelNameKelFramework)));
}

// --- iterators

KelMetaObjectIterator::KelMetaObjectIterator()
{
    reset();
}

KelMetaObjectIterator::KelMetaObjectIterator(const KelMetaObjectIterator& other)
    : KelIterator(other), fSnapshot(other.fSnapshot), fAtoms(other.fAtoms)
{
}

KelMetaObjectIterator& KelMetaObjectIterator::operator=(const KelMetaObjectIterator& other)
{
    KelIterator::operator=(other);
    fSnapshot = other.fSnapshot;
    fAtoms = other.fAtoms;
    return *this;
}

KelMetaObjectIterator::~KelMetaObjectIterator() = default;

void KelMetaObjectIterator::reset()
{
    KelIterator::reset();
    fSnapshot.setLength(0);
    // An alias shares its meta-object with the class's own name: list each
    // meta-object once.
    std::unordered_set<KelMetaObject*> listed;
    for (fAtoms.reset(); !fAtoms.isDone(); fAtoms.next()) {
        auto* meta = static_cast<KelMetaObject*>(fAtoms.atom().getCompanionData());
        if (!meta || meta->isProjectMO() || !listed.insert(meta).second)
            continue;
        fSnapshot.pushFunc4(static_cast<long>(reinterpret_cast<std::uintptr_t>(meta)));
    }
    fPosition = 0;
}

void KelMetaObjectIterator::next()
{
    ++fPosition;
}

void KelMetaObjectIterator::prev()
{
    --fPosition;
}

void* KelMetaObjectIterator::getLowLevelCurrent()
{
    return getCurrentMetaObject();
}

long KelMetaObjectIterator::countItems()
{
    return fSnapshot.getLength();
}

long KelMetaObjectIterator::currentIndex()
{
    return fPosition;
}

KelMetaObject* KelMetaObjectIterator::getCurrentMetaObject()
{
    if (isDone())
        return nullptr;
    return reinterpret_cast<KelMetaObject*>(fSnapshot.getFunc4(fPosition));
}

void KelMetaObjectIterator::findForward()
{
}

void KelMetaObjectIterator::findReverse()
{
}

KelSuperClassIterator::KelSuperClassIterator() = default;

KelSuperClassIterator::KelSuperClassIterator(const KelSuperClassIterator& other)
    : KelIterator(other), fClassName(other.fClassName), fIncludeSelf(other.fIncludeSelf), fMO(other.fMO)
{
}

KelSuperClassIterator::KelSuperClassIterator(const KelAtom& className, bool includeSelf)
    : fClassName(className), fIncludeSelf(includeSelf)
{
    resetMetaObject();
}

KelSuperClassIterator& KelSuperClassIterator::operator=(const KelSuperClassIterator& other)
{
    fClassName = other.fClassName;
    fIncludeSelf = other.fIncludeSelf;
    fMO = other.fMO;
    return *this;
}

KelSuperClassIterator::~KelSuperClassIterator() = default;

void KelSuperClassIterator::resetMetaObject()
{
    fMO = KelMetaObject::getMetaObject(fClassName, false);
    KEL_ASSERT_MSG(fMO, fClassName.str());
    if (fMO && fMO->isClass() && !fIncludeSelf)
        fMO = fMO->getSuperClassMO();
}

bool KelSuperClassIterator::isDone()
{
    return fMO == nullptr;
}

void KelSuperClassIterator::reset()
{
    KelIterator::reset();
    resetMetaObject();
}

void KelSuperClassIterator::next()
{
    if (!fMO)
        return;
    KelIterator::next();
    fMO = fMO->isPrimitive() ? nullptr : fMO->getSuperClassMO();
}

void* KelSuperClassIterator::getLowLevelCurrent()
{
    return getCurrent();
}

KelAtom KelSuperClassIterator::getCurrentName()
{
    return fMO ? fMO->className() : KEL_NIL_ATOM;
}

KelMetaObject* KelSuperClassIterator::getCurrent()
{
    return fMO;
}

// --- lists for property views

namespace {

// What the editor list reads of a connection table.
struct ConnectionFacts {
    KelAtom createName;
    KelAtom menuCreateName;
    long interactorType { 0 };
};

ConnectionFacts connectionFacts(KelTable* connection)
{
    ConnectionFacts facts;
    if (!connection)
        return facts;
    facts.createName = KelAtom(connection->getOrDefault(kelMetaConstructor, KelData(KEL_NIL_ATOM)));
    facts.menuCreateName = KelAtom(connection->getOrDefault(kelMetaMenuConstructor, KelData(KEL_NIL_ATOM)));
    if (facts.createName == kelMetaKelEmbeddedViewMenu) {
        facts.interactorType = kelMenuInteractorType;
        return facts;
    }
    KelData& parent = connection->getIfExists(kelPropParentDescriptor);
    auto* parentTable = parent.getType() == kelTableType ? static_cast<KelTable*>(parent) : nullptr;
    if (parentTable)
        facts.interactorType = static_cast<long>(parentTable->getOrDefault(kelPropInteractorType, KelData(0)));
    return facts;
}

bool isComposedViewConstructor(const KelAtom& createName)
{
    return nameIsOneOf(createName, { &kelMetaKelEmbeddedViewMenu, &kelMetaKelEmbeddedView,
                                     &kelMetaKelJavaEmbeddedView });
}

// The name without its dialog prefix, when it holds one.
KelAtom editorName(const KelAtom& name, bool java)
{
    std::string text = name.str();
    if (java) {
        if (text.find(kelJavaPrefix.operator const char*()) != std::string::npos)
            text.erase(0, std::min<std::size_t>(text.size(), 5));
        return KelAtom(text.c_str());
    }
    if (text.find(kelMFCPrefix.operator const char*()) != std::string::npos)
        text.erase(0, std::min<std::size_t>(text.size(), 4));
    return KelAtom(text.c_str());
}

} // namespace

KelTypedSeq* kelBuildEditorList(const KelAtom& className, KelInteractorType interactorType, bool composedOnly,
                                bool java)
{
    KelTypedSeq* list = listOrNew(nullptr);
    if (className == KEL_NIL_ATOM)
        return list;
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, false);
    if (!meta)
        return list;
    long count = meta->getConnectionCount();
    for (long i = 0; i < count; ++i) {
        ConnectionFacts facts = connectionFacts(meta->getConnectionTable(i));
        if (facts.interactorType != interactorType)
            continue;
        if (interactorType == kelViewInteractorType && facts.menuCreateName != KEL_NIL_ATOM)
            continue;
        // The object's menu group, which every class inherits, is no menu
        // of the class, as it is no default menu either.
        if (interactorType == kelMenuInteractorType && meta->getConnectionName(i) == kelMetaEmbeddedMenu)
            continue;
        if (composedOnly && !isComposedViewConstructor(facts.createName))
            continue;
        if ((facts.createName == kelMetaKelJavaEmbeddedView) != java)
            continue;
        list->pushValue(KelData(editorName(meta->getConnectionName(i), java)));
    }
    return list;
}

KelTypedSeq* kelGetFieldListFromType(const KelAtom& className, const KelAtom& typeName, const KelAtom& currentName,
                                     KelTypedSeq* list)
{
    list = listOrNew(list);
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    if (!meta)
        return list;
    long count = meta->getFieldCount();
    for (long i = 0; i < count; ++i) {
        // A field whose type is not registered cannot be of the type asked.
        KelMetaObject* type = meta->getFieldTypeMetaObject(i);
        if (!type || !type->isA(typeName))
            continue;
        if (static_cast<bool>(meta->getFieldAttributeByIndex(i, kelMetaIsArray, KelData(false))))
            continue;
        list->pushValue(KelData(meta->getFieldName(i)));
    }
    selectName(list, currentName);
    return list;
}

// A function appears when it takes no argument and answers an object of the
// type asked (or of a class derived from it).
KelTypedSeq* kelGetFunctionListFromReturnType(const KelAtom& className, const KelAtom& returnTypeName,
                                              const KelAtom& currentName, KelTypedSeq* list)
{
    list = listOrNew(list);
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    if (!meta)
        return list;
    KelFunctionDescriptor function(meta);
    const long count = function.getCount();
    for (long i = 0; i < count; ++i) {
        function.setIndex(i);
        KelSignatureDescriptor* signature = function.getSignature();
        if (!signature)
            continue;
        const bool takesNothing = signature->length() == 0
            || ((*signature)[0].getType() == kelNameVoid && (*signature)[0].getIndirection() == kelByValue);
        if (!takesNothing)
            continue;
        KelAtom returnType = signature->getReturnType().getType();
        kelConvertPrimitiveToKelPrimitive(returnType);
        KelMetaObject* type = KelMetaObject::getMetaObject(returnType, true);
        if (!type || !type->isA(returnTypeName))
            continue;
        list->pushValue(KelData(function.getName()));
    }
    selectName(list, currentName);
    return list;
}

// --- Java package names

KelAtom kelGetJavaPackageName(KelTable* projectDescriptor)
{
    if (!projectDescriptor)
        return KEL_NIL_ATOM;
    KelAtom name(projectDescriptor->getOrDefault(kelPropJavaPackageName, KelData(KEL_NIL_ATOM)));
    if (name != KEL_NIL_ATOM)
        return name;
    return KelAtom(projectDescriptor->getOrDefault(kelPropName, KelData(KEL_NIL_ATOM)));
}

KelAtom kelGetJavaPackageName(KelMetaObject* meta)
{
    if (!meta || meta->isProjectMO() || meta->getDTMetaObject())
        return KEL_NIL_ATOM;
    // The thin-client runtime's own classes come from the object library and
    // the Java view.
    static void* objectModule = nullptr;
    static void* javaViewModule = nullptr;
    if (!objectModule) {
        if (KelMetaObject* object = KelMetaObject::getMetaObject(kelNameKelObject, true))
            objectModule = object->instance();
        if (KelMetaObject* javaView = KelMetaObject::getMetaObject(kelMetaKelJavaEmbeddedView, false))
            javaViewModule = javaView->instance();
    }
    void* module = meta->instance();
    if (module && (module == objectModule || module == javaViewModule))
        return KelAtom("tarnwick32");
    KelAtom name = kelGetJavaPackageName(KEL::getProjectDescriptor(module));
    if (name == kelMetaKelCore || name == kelMetaKelViews)
        return KEL_NIL_ATOM;
    return name;
}
