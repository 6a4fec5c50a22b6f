#include "window/addconn.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/projview.hpp"

#include <framewk.hpp>
#include <kelvaluenames.hpp>
#include <memcand.hpp>
#include <multiarg.hpp>
#include <typeells.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelTable* tableEntry(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)) || table->getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)));
}

KelAtom atomEntry(KelTable& table, const char* key)
{
    if (!table.entryExists(KelAtom(key)))
        return KEL_NIL_ATOM;
    return static_cast<KelAtom>(table.get(KelAtom(key)));
}

// Restores the project view's selection of added elements however the
// addition ends.
struct SelectAddedOff {
    SelectAddedOff() { KelProjViewTreeAdp::fSelectAddedElements = false; }
    ~SelectAddedOff() { KelProjViewTreeAdp::fSelectAddedElements = true; }
    SelectAddedOff(const SelectAddedOff&) = delete;
    SelectAddedOff& operator=(const SelectAddedOff&) = delete;
};

long indexIn(KelArray<KelProjectElement>& list, KelProjectElement* element)
{
    for (long i = 0; i < list.length(); ++i)
        if (list[i] == element)
            return i;
    return -1;
}

} // namespace

// ==== one row of "Choose Attach Option"

KelAttachMemberConnectionEl::KelAttachMemberConnectionEl(const KelRef<KelClassEl>& ownerClass,
                                                         const KelRef<KelMemberEl>& member, const KelAtom& name)
{
    fName = KelString(name);
    std::vector<std::string> names;
    if (ownerClass && member) {
        if (auto* field = dynamic_cast<KelFieldEl*>(static_cast<KelMemberEl*>(member))) {
            for (long i = 0; i < ownerClass->fFields.length(); ++i)
                if (KelFieldEl* other = ownerClass->fFields[i])
                    if (other != field && other->fieldTypeName() == field->fieldTypeName() &&
                        other->fieldIsArray() == field->fieldIsArray())
                        names.push_back(text(other->elementName()));
        } else if (dynamic_cast<KelFunctionEl*>(static_cast<KelMemberEl*>(member))) {
            for (long i = 0; i < ownerClass->fFunctions.length(); ++i)
                if (KelFunctionEl* other = ownerClass->fFunctions[i])
                    if (other != static_cast<KelMemberEl*>(member))
                        names.push_back(text(other->elementName()));
        }
    }
    std::sort(names.begin(), names.end());
    fCreateList.add(createMemberChoice());
    for (const std::string& each : names)
        if (!each.empty())
            fCreateList.add(KelAtom(each.c_str()));
    fCreateList.singleSelectAt(0);
}

KelAttachMemberConnectionEl::KelAttachMemberConnectionEl(const KelAttachMemberConnectionEl& other)
    : KelProjectElement(other), fCreateList(other.fCreateList)
{
}

KelAttachMemberConnectionEl::~KelAttachMemberConnectionEl()
{
    disconnect(true, true);
}

KelAttachMemberConnectionEl& KelAttachMemberConnectionEl::operator=(const KelAttachMemberConnectionEl& other)
{
    if (this != &other) {
        KelProjectElement::operator=(other);
        fCreateList = other.fCreateList;
    }
    return *this;
}

KelAtom KelAttachMemberConnectionEl::chosen()
{
    const long selected = fCreateList.fSelectedAt.getValue(nullptr);
    auto* name = static_cast<KelAtom*>(fCreateList.getElementPtr(selected));
    return name ? *name : createMemberChoice();
}

// ==== a proposed connection

KelAddConnectionEl::KelAddConnectionEl() = default;

KelAddConnectionEl::KelAddConnectionEl(KelClassEl* ownerClass, KelMemberEl* member, const KelString& name,
                                       KelTable* templateTable, KelObjectPath* path, KelTypedSeq& candidates,
                                       const KelAtom& transformerClass)
    : fOwnerClass(ownerClass), fMember(member), fPath(path), fTransformerClass(transformerClass)
{
    fTemplateName = KelAtom(text(name).c_str());
    for (long i = 0; i < candidates.getLength(); ++i)
        if (auto* candidate = static_cast<KelMemberCandidate*>(candidates.get(i).getPtr()))
            fCandidates.push_back(candidate);
    if (templateTable)
        fTemplateTable = std::make_unique<KelTable>(*templateTable);
    elementName(fTemplateName);
    if (fTemplateTable && member && member->getKind() == kelFieldKind)
        if (auto* field = dynamic_cast<KelFieldEl*>(member); field && field->fieldIsArray())
            processArrayTemplateTable(field->arrayElementTypeName());
    computeName();
}

KelAddConnectionEl::KelAddConnectionEl(const KelAddConnectionEl& other)
    : KelProjectElement(other), fAttachMemberList(other.fAttachMemberList),
      fAssociatedMembers(other.fAssociatedMembers), fNewMembers(other.fNewMembers), fOwnerClass(other.fOwnerClass),
      fMember(other.fMember), fPath(other.fPath), fTransformerClass(other.fTransformerClass)
{
    if (other.fTemplateTable)
        fTemplateTable = std::make_unique<KelTable>(*other.fTemplateTable);
    copyCandidates(other.fCandidates);
}

KelAddConnectionEl::~KelAddConnectionEl()
{
    deleteCandidates();
    disconnect(true, true);
}

KelAddConnectionEl& KelAddConnectionEl::operator=(const KelAddConnectionEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    fAttachMemberList = other.fAttachMemberList;
    fAssociatedMembers = other.fAssociatedMembers;
    fNewMembers = other.fNewMembers;
    fOwnerClass = other.fOwnerClass;
    fMember = other.fMember;
    fPath = other.fPath;
    fTransformerClass = other.fTransformerClass;
    fTemplateTable.reset(other.fTemplateTable ? new KelTable(*other.fTemplateTable) : nullptr);
    deleteCandidates();
    copyCandidates(other.fCandidates);
    return *this;
}

void KelAddConnectionEl::copyCandidates(const std::vector<KelMemberCandidate*>& from)
{
    for (KelMemberCandidate* candidate : from) {
        if (auto* field = dynamic_cast<KelFieldCandidate*>(candidate))
            fCandidates.push_back(new KelFieldCandidate(*field));
        else if (auto* function = dynamic_cast<KelFunctionCandidate*>(candidate))
            fCandidates.push_back(new KelFunctionCandidate(*function));
    }
}

void KelAddConnectionEl::deleteCandidates()
{
    for (KelMemberCandidate* candidate : fCandidates)
        delete candidate;
    fCandidates.clear();
}

void KelAddConnectionEl::computeName()
{
    fName = KelString(elementName());
}

KelMemberEl* KelAddConnectionEl::memberFromTable(KelTable& table)
{
    if (table.entryExists(KelAtom("signature")))
        return new KelFunctionEl(table);
    return new KelFieldEl(table, nullptr);
}

void KelAddConnectionEl::initMembers()
{
    fNewMembers.removeAll();
    fAssociatedMembers.removeAll();
    if (fTemplateTable) {
        if (KelTable* members = tableEntry(fTemplateTable.get(), "Member Properties"))
            for (long i = 0; i < members->getLength(); ++i)
                if (members->getType(i) == kelTableType) {
                    KelRef<KelMemberEl> made = memberFromTable(*static_cast<KelTable*>(members->get(i)));
                    made->elementName(KEL_NIL_ATOM);
                    fNewMembers.add(made);
                }
        if (KelTable* associated = tableEntry(fTemplateTable.get(), "Associated Members"))
            for (long i = 0; i < associated->getLength(); ++i)
                if (associated->getType(i) == kelTableType) {
                    KelRef<KelMemberEl> made = memberFromTable(*static_cast<KelTable*>(associated->get(i)));
                    fAssociatedMembers.add(made);
                }
        return;
    }
    for (KelMemberCandidate* candidate : fCandidates) {
        KelRef<KelMemberEl> made;
        if (auto* field = dynamic_cast<KelFieldCandidate*>(candidate)) {
            KelAtom type = field->fType;
            if (kelIsTruePrimitiveType(type))
                kelConvertPrimitiveToKelPrimitive(type);
            auto* made_field = new KelFieldEl(type, KEL_NIL_ATOM, nullptr, false);
            if (field->fIsArray)
                made_field->fieldIsArray(true);
            made = made_field;
        } else if (auto* function = dynamic_cast<KelFunctionCandidate*>(candidate)) {
            auto* made_function = new KelFunctionEl(KEL_NIL_ATOM);
            if (KelSignatureDescriptor* signature = function->fDescriptor.getSignature())
                made_function->signature(*signature);
            made = made_function;
        }
        if (!made)
            continue;
        made->elementName(KEL_NIL_ATOM);
        fNewMembers.add(made);
    }
}

void KelAddConnectionEl::initializeMapper(bool& fromTemplate, KelRef<KelObjectConnection>& connection)
{
    // The class's own group, by its name, is reused: a second connection
    // joins the first.
    const KelAtom group("Connection Group");
    connection = dynamic_cast<KelObjectConnection*>(fOwnerClass->getConnection(group));
    if (!connection)
        if (KelMetaObject* meta = fOwnerClass->getMetaObject()) {
            const long index = meta->getConnectionToClass(fOwnerClass->elementName());
            if (index >= 0)
                connection = dynamic_cast<KelObjectConnection*>(fOwnerClass->getConnection(meta->getConnectionName(index)));
        }
    if (!connection)
        connection = new KelObjectConnection(group, fOwnerClass);

    if (fTransformerClass == KEL_NIL_ATOM) {
        fMapperEl = new KelMapperEl(*fTemplateTable, connection, false);
        fromTemplate = true;
        return;
    }
    fromTemplate = false;
    KelRef<KelMapElement> transformer =
        dynamic_cast<KelMapElement*>(KelProbeObject::createFromName(fTransformerClass, nullptr));
    if (!transformer)
        return;
    transformer->fLeftSide = fMember ? fMember->createTypeElement(fPath) : fOwnerClass->createTypeElement(fPath);
    KelObjectDataArray rightList;
    for (long i = 0; i < fNewMembers.length(); ++i) {
        KelMemberEl* member = fNewMembers[i];
        member->setParent(fOwnerClass);
        KelRef<KelTypeElement> element = member->createTypeElement(nullptr);
        if (!element)
            continue;
        if (KelAtom(element->fName) == KEL_NIL_ATOM) {
            const std::string base = element->getElementType() == kelFunctionElementType ? "Changed" : "Connected";
            element->fName = KelAtom((base + std::to_string(i)).c_str());
        }
        if (fNewMembers.length() > 1)
            rightList.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTypeElement*>(element))));
        else
            transformer->fRightSide = element;
    }
    if (fNewMembers.length() > 1)
        transformer->fRightSide = new KelTypeElementList(rightList);
    std::unique_ptr<KelTable> stored(&transformer->getProperties(false));
    fMapperEl = new KelMapperEl(*stored, connection, false);
    std::unique_ptr<KelTable> sheet(&transformer->getProperties(true));
    if (KelMapElement* made = fMapperEl->getTransformer())
        made->setProperties(*sheet, nullptr, true);
}

bool KelAddConnectionEl::editList(bool leftBased)
{
    fAttachMemberList.removeAll();
    KelTypeElementEl* side = leftBased ? fMapperEl->rightSide() : fMapperEl->leftSide();
    auto* list = dynamic_cast<KelTypeElementListEl*>(side);
    for (long i = 0; i < fNewMembers.length(); ++i) {
        KelAtom name = KEL_NIL_ATOM;
        if (list) {
            if (KelTypeElementEl* child = list->children()[i])
                name = child->memberName();
        } else if (side) {
            name = side->memberName();
        }
        KelRef<KelAttachMemberConnectionEl> row =
            new KelAttachMemberConnectionEl(fOwnerClass, fNewMembers[i], name);
        fAttachMemberList.add(row);
    }
    if (fAttachMemberList.length() == 0)
        return true;
    KelDialogArg dialog(KelAtom("Choose Attach Option"));
    return createDialogWait(dialog) == kelOKCallback;
}

void KelAddConnectionEl::createMember(KelMemberEl& member)
{
    member.setParent(fOwnerClass);
    if (auto* function = dynamic_cast<KelFunctionEl*>(&member)) {
        fOwnerClass->addElement(fOwnerClass->fFunctions, function, -1);
        // The members the template brought along for the function are made
        // under names free in the class.
        if (function->associatedFunction() != KEL_NIL_ATOM)
            function->associatedFunction(createAssociatedMember(function->associatedFunction()));
        if (function->associatedField() != KEL_NIL_ATOM)
            function->associatedField(createAssociatedMember(function->associatedField()));
    } else {
        fOwnerClass->addElement(fOwnerClass->fFields, &member, -1);
    }
    member.isNew(true);
    member.computeDependencies(false);
    if (KelProject* project = KelProjectData::getProject())
        project->addMember(&member);
}

void KelAddConnectionEl::createAllMembers()
{
    for (long i = 0; i < fNewMembers.length(); ++i)
        if (KelMemberEl* member = fNewMembers[i])
            createMember(*member);
}

KelAtom KelAddConnectionEl::createAssociatedMember(const KelAtom& name)
{
    for (long i = 0; i < fAssociatedMembers.length(); ++i) {
        auto* member = dynamic_cast<KelMemberEl*>(fAssociatedMembers[i]);
        if (!member || member->elementName() != name)
            continue;
        const KelAtom newName = fOwnerClass->getDefaultName(KelString(name), true);
        member->elementName(newName);
        member->setParent(fOwnerClass);
        member->isNew(true);
        member->computeDependencies(false);
        if (KelProject* project = KelProjectData::getProject())
            project->addMember(member);
        if (auto* function = dynamic_cast<KelFunctionEl*>(member))
            fOwnerClass->addElement(fOwnerClass->fFunctions, function, -1);
        else
            fOwnerClass->addElement(fOwnerClass->fFields, member, -1);
        return newName;
    }
    return KEL_NIL_ATOM;
}

void KelAddConnectionEl::addConnection(KelNum<bool> alwaysCreate)
{
    if (!fOwnerClass)
        return;
    SelectAddedOff quiet;
    initMembers();
    bool leftBased = true;
    if (fTemplateTable && fTemplateTable->entryExists(KelAtom("Left Based")))
        leftBased = static_cast<bool>(fTemplateTable->get(KelAtom("Left Based")));
    bool fromTemplate = false;
    KelRef<KelObjectConnection> connection;
    initializeMapper(fromTemplate, connection);
    if (!fMapperEl)
        return;
    if (!static_cast<bool>(alwaysCreate) && !editList(leftBased)) {
        fMapperEl = nullptr;
        return;
    }
    if (static_cast<bool>(alwaysCreate)) {
        createAllMembers();
    } else {
        for (long i = 0; i < fNewMembers.length(); ++i) {
            KelMemberEl* member = fNewMembers[i];
            KelAttachMemberConnectionEl* row = fAttachMemberList[i];
            const KelAtom choice = row ? row->chosen() : KelAttachMemberConnectionEl::createMemberChoice();
            if (choice == KelAttachMemberConnectionEl::createMemberChoice())
                createMember(*member);
            else
                member->elementName(choice);
        }
    }
    const KelObjectPath noPath;
    fMapperEl->fixup(fNewMembers, leftBased, fMember, fOwnerClass, fPath ? *fPath : noPath,
                     fTemplateTable != nullptr, fMember ? KelString(fMember->elementName()) : KelString());
    if (fOwnerClass->getConnection(connection->elementName()) != static_cast<KelConnectionEl*>(connection)) {
        connection->setParent(fOwnerClass);
        fOwnerClass->addElement(fOwnerClass->fConnections, connection, -1);
    }
    fMapperEl->setOwner(connection);
    connection->addElement(connection->fMembers, fMapperEl, -1);
    fMapperEl->computeDependencies(false);
    fMapperEl->computeName();
    if (KelMapElement* transformer = fMapperEl->getTransformer()) {
        transformer->fLeftSide = fMapperEl->getLeftSideRealTypeElement();
        transformer->fRightSide = fMapperEl->getRightSideRealTypeElement();
        if (fTransformerClass == KelAtom("KelMapMultiArgFunction"))
            if (auto* multi = dynamic_cast<KelMapMultiArgFunction*>(transformer))
                multi->initParamIndexList();
    }
    delete &fMapperEl->getProperties(true);
    KelFramework::fFileNeedsSaving = true;
    fOwnerClass->isDirty(true);
    if (fromTemplate)
        fMapperEl = nullptr;
}

void KelAddConnectionEl::processArrayTemplateTable(const KelAtom& elementType)
{
    KelTable* left = tableEntry(fTemplateTable.get(), "LeftSide");
    if (!left || atomEntry(*left, "TypeElement Name") != KelAtom("fCurrentSelectedObject"))
        return;
    const std::string declarator = text(atomEntry(*left, "TypeElement Declarator"));
    const std::size_t open = declarator.find('<');
    if (open == std::string::npos)
        return;
    std::string oldType = declarator.substr(open + 1);
    if (!oldType.empty() && oldType.back() == '>')
        oldType.pop_back();
    if (oldType.empty())
        return;
    const std::string newType = text(elementType);
    left->set(KelAtom("TypeElement Type"), KelData(KelAtom(oldType.c_str())));
    left->set(KelAtom("TypeElement Declarator"), KelData(KelAtom(("KelArray<" + newType + ">").c_str())));
    KelTable* members = tableEntry(fTemplateTable.get(), "Member Properties");
    if (!members)
        return;
    for (long i = 0; i < members->getLength(); ++i) {
        if (members->getType(i) != kelTableType)
            continue;
        auto* member = static_cast<KelTable*>(members->get(i));
        if (!member->entryExists(KelAtom("signature"))) {
            member->set(KelAtom("kel_type"), KelData(elementType));
            continue;
        }
        std::string signature = text(KelString(member->get(KelAtom("signature"))));
        for (std::size_t at = signature.find(oldType); at != std::string::npos;
             at = signature.find(oldType, at + newType.size()))
            signature.replace(at, oldType.size(), newType);
        member->set(KelAtom("signature"), KelData(KelString(signature.c_str())));
    }
}

// ==== editing the template

void KelAddConnectionEl::setUpObjectConnectionSides(const KelRef<KelClassEl>& left, const KelRef<KelClassEl>& right,
                                                    const KelAtom& side)
{
    fEditConnection->setLeftType(left->elementName());
    fEditConnection->setRightType(right->elementName());
    fEditConnection->setParent(left);
    if (fTemplateTable)
        fTemplateTable->getOrCreate(side)->set(KelAtom("TypeElement Declarator"),
                                               KelData(fTemplateClass->elementName()));
}

void KelAddConnectionEl::buildObjectConnection()
{
    bool leftBased = true;
    if (fTemplateTable && fTemplateTable->entryExists(KelAtom("Left Based")))
        leftBased = static_cast<bool>(fTemplateTable->get(KelAtom("Left Based")));
    fEditConnection = new KelObjectConnection();
    fTemplateClass = new KelClassEl(KelAtom((text(elementName()) + " Template Class").c_str()), false);
    if (leftBased)
        setUpObjectConnectionSides(fOwnerClass, fTemplateClass, KelAtom("RightSide"));
    else
        setUpObjectConnectionSides(fTemplateClass, fOwnerClass, KelAtom("LeftSide"));
    KelTable* members = tableEntry(fTemplateTable.get(), "Member Properties");
    if (!members)
        return;
    fTemplateClass->superClass(KelAtom("KelObject"));
    for (long i = 0; i < members->getLength(); ++i) {
        if (members->getType(i) != kelTableType)
            continue;
        auto* table = static_cast<KelTable*>(members->get(i));
        table->set(KelAtom("class"), KelData(fTemplateClass->elementName()));
        if (table->entryExists(KelAtom("signature"))) {
            KelRef<KelFunctionEl> function = new KelFunctionEl(*table);
            function->setParent(fTemplateClass);
            fTemplateClass->fFunctions.add(function);
        } else {
            KelRef<KelFieldEl> field = new KelFieldEl(*table, fTemplateClass);
            fTemplateClass->fFields.add(field);
        }
    }
}

void KelAddConnectionEl::cleanUpAddedClass()
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    if (!types || !fTemplateClass)
        return;
    const long at = indexIn(*types, fTemplateClass);
    if (at >= 0)
        types->removeAt(at);
}

void KelAddConnectionEl::removeTemplate()
{
    if (!fOwnerClass)
        return;
    KelProject* project = KelProjectData::getProject();
    if (project && project->getProjectClassElement(fOwnerClass->elementName()) == fOwnerClass) {
        if (KelTable* templates = fOwnerClass->getConnectionTemplateTable())
            templates->delIfExists(fTemplateName);
        return;
    }
    KelProjectData::removeConnectionTemplate(fOwnerClass->elementName(), fTemplateName);
}

// ==== class glue: the one field each row's and each entry's view shows

KEL_FNOFT_H(KelAttachMemberConnectionEl)
KEL_FNOFT_T(KelAttachMemberConnectionEl)
KEL_FNOFT_ET(KelAttachMemberConnectionEl)
KEL_FNOPT_H(KelAttachMemberConnectionEl, KelProjectElement, 0)
KEL_FNOPT_T(KelAttachMemberConnectionEl)
KEL_FIOFT_H(KelAttachMemberConnectionEl)
KEL_FIOFT_V(KelAttachMemberConnectionEl, KelPrimitiveArray<KelAtom>, 0)
KEL_FIOFT_T(KelAttachMemberConnectionEl)
KEL_FIOFT_E(KelAttachMemberConnectionEl, fCreateList)
KEL_FIOFT_ET(KelAttachMemberConnectionEl)
KEL_FIOPT_H(KelAttachMemberConnectionEl, KelProjectElement, 1)
KEL_FIOPT_E(KelAttachMemberConnectionEl, 0, 0)
KEL_FIOPT_T(KelAttachMemberConnectionEl)
KEL_CTC(KelAttachMemberConnectionEl, 0, KEL_BUILDER)
KEL_CREATE(KelAttachMemberConnectionEl)
KEL_GET_MO(KelAttachMemberConnectionEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelAttachMemberConnectionEl)
KEL_FNOFT_H(KelAddConnectionEl)
KEL_FNOFT_T(KelAddConnectionEl)
KEL_FNOFT_ET(KelAddConnectionEl)
KEL_FNOPT_H(KelAddConnectionEl, KelProjectElement, 0)
KEL_FNOPT_T(KelAddConnectionEl)
KEL_FIOFT_H(KelAddConnectionEl)
KEL_FIOFT_V(KelAddConnectionEl, KelArray<KelAttachMemberConnectionEl>, 0)
KEL_FIOFT_T(KelAddConnectionEl)
KEL_FIOFT_E(KelAddConnectionEl, fAttachMemberList)
KEL_FIOFT_ET(KelAddConnectionEl)
KEL_FIOPT_H(KelAddConnectionEl, KelProjectElement, 1)
KEL_FIOPT_E(KelAddConnectionEl, 0, 0)
KEL_FIOPT_T(KelAddConnectionEl)
KEL_CTC(KelAddConnectionEl, 0, KEL_BUILDER)
KEL_CREATE(KelAddConnectionEl)
KEL_GET_MO(KelAddConnectionEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelAddConnectionEl)
