// Class descriptions into resource scripts: each table is written in the
// binary table format as quoted hexadecimal text.
#include "forkwriter.hpp"

#include <atom.hpp>
#include <btabout.hpp>
#include <enumvalue.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// Resource names have no blanks: the reader looks "KelNum<unsigned int>" up
// as "KelNum<unsigned_int>".
std::string resourceNameOf(const char* className, bool upperCase)
{
    std::string name = className;
    for (char& c : name) {
        if (c == ' ')
            c = '_';
        else if (upperCase && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

void setEntries(KelTable& table, const std::vector<KelForkProperty>& entries)
{
    for (const KelForkProperty& entry : entries) {
        if (entry.isNumber)
            table.set(KelAtom(entry.name), KelData(std::strtol(entry.value, nullptr, 10)));
        else
            table.set(KelAtom(entry.name), KelData(KelAtom(entry.value)));
    }
}

void describeProperties(KelTable& member, const std::vector<KelForkProperty>& properties)
{
    if (!properties.empty())
        setEntries(*member.getOrCreate(KelAtom("Property List")), properties);
}

KelParameterDescriptor parameterOf(const KelForkParameter& parameter)
{
    return KelParameterDescriptor(KelAtom(parameter.type), static_cast<KelIndirectionType>(parameter.indirection),
                                  KelAtom(parameter.name), KEL_EMPTY_STRING);
}

void describeFunction(KelTable& entry, const KelForkFunction& function)
{
    if (!function.described)
        return;
    const KelParameterDescriptor result = parameterOf(function.result);
    KelSignatureDescriptor signature(result.getType(), result.getIndirection());
    for (const KelForkParameter& parameter : function.parameters) {
        KelParameterDescriptor added = parameterOf(parameter);
        signature.add(&added);
    }
    KelString code;
    signature.getMangledSignature(code);
    KelString names;
    KelString inits;
    signature.getParameterNames(names, inits);
    entry.set(KelAtom("signature"), KelData(KelAtom(code)));
    // Written only for what the function has: no parameters, no names; no
    // default value (each parameter's is empty before its "@"), no inits.
    if (!names.isEmpty())
        entry.set(KelAtom("paramNames"), KelData(names));
    const char* initsText = inits;
    if (initsText && std::strspn(initsText, "@") != std::strlen(initsText))
        entry.set(KelAtom("paramInits"), KelData(inits));
    describeProperties(entry, function.properties);
    setEntries(entry, function.attributes);
    if (function.describe)
        function.describe(entry);
}

// A side as a mapper stores it.
KelTable* describeSide(const KelForkSide& described)
{
    auto* side = new KelTable(4, false, false);
    if (!described.list.empty()) {
        side->set(KelAtom("Type Name"), KelData(KelAtom("KelTypeElementList")));
        auto* children = new KelTypedSeq(kelTableType, 4, true);
        for (const KelForkSide& member : described.list)
            children->pushValue(KelData(describeSide(member)));
        side->set(KelAtom("TypeElementList Children"), KelData(children));
        return side;
    }
    side->set(KelAtom("Type Name"), KelData(KelAtom(described.isFunction ? "KelFunctionElement" : "KelFieldElement")));
    std::vector<std::string> links;
    std::istringstream path(described.name ? described.name : "");
    for (std::string link; std::getline(path, link, '.');)
        links.push_back(link);
    // The element is named by the last link; a longer path is stored whole.
    side->set(KelAtom("TypeElement Name"), KelData(KelAtom(links.empty() ? "" : links.back().c_str())));
    if (described.type)
        side->set(KelAtom("TypeElement Type"), KelData(KelAtom(described.type)));
    if (described.declarator)
        side->set(KelAtom("TypeElement Declarator"), KelData(KelAtom(described.declarator)));
    if (described.isPointer)
        side->set(KelAtom("Is Pointer"), KelData(true));
    if (links.size() > 1) {
        auto* stored = new KelTypedSeq(kelAtomType, 4, true);
        for (const std::string& link : links)
            stored->pushValue(KelData(KelAtom(link.c_str())));
        side->set(KelAtom("Object Path"), KelData(stored));
    }
    return side;
}

KelTypedSeq* describeMappings(const std::vector<KelForkMapping>& mappings)
{
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    for (const KelForkMapping& mapping : mappings) {
        auto* child = new KelTable(4, false, false);
        child->set(KelAtom("Type Name"), KelData(KelAtom(mapping.mapperClass)));
        child->set(KelAtom("LeftSide"), KelData(describeSide(mapping.leftSide)));
        child->set(KelAtom("RightSide"), KelData(describeSide(mapping.rightSide)));
        if (mapping.mapType >= 0)
            child->set(KelAtom("kelMapType"), KelData(mapping.mapType));
        if (mapping.initType >= 0)
            child->set(KelAtom("kelInitType"), KelData(mapping.initType));
        if (!mapping.triggers.empty()) {
            auto* triggers = new KelTypedSeq(kelShortType, 4, true);
            for (int index : mapping.triggers)
                triggers->pushValue(KelData(static_cast<short>(index)));
            child->set(KelAtom("kelTriggerList"), KelData(triggers));
        }
        if (!mapping.parameters.empty()) {
            auto* parameters = new KelTypedSeq(kelShortType, 4, true);
            for (int index : mapping.parameters)
                parameters->pushValue(KelData(static_cast<short>(index)));
            child->set(KelAtom("kelParameterList"), KelData(parameters));
        }
        setEntries(*child, mapping.settings);
        children->pushValue(KelData(child));
    }
    return children;
}

// The class's views ("Views"), an enumeration's as any other class's.
void describeViews(KelTable& table, const KelForkClass& described)
{
    if (described.views.empty())
        return;
    kelDescribeForkViews(*table.getOrCreate(KelAtom("Views")), described.views);
}

// The table of an enumeration with an element number, keys in the builder's
// order: the class's own, then one entry per value.
void describeEnumeration(KelTable& table, const KelForkClass& described)
{
    table.set(KelAtom("Name"), KelData(KelAtom(described.name)));
    table.set(KelAtom("Super Class"), KelData(KelAtom(described.superClass)));
    table.set(KelAtom("ID"), KelData(described.enumeration.id));
    table.getOrCreate(KelAtom("Property List"));
    const KelAtom structType("KelStructType");
    table.set(structType, KelData(KelEnum(static_cast<_KelAtomRecord*>(structType), 2)));
    table.set(KelAtom("Header File"), KelData(KelString(described.enumeration.headerFile)));
    KelTable* fields = table.getOrCreate(KelAtom("Fields"));
    for (const KelForkEnumerator& enumerator : described.enumerators) {
        KelTable* entry = fields->getOrCreate(KelAtom(enumerator.tag));
        entry->set(KelAtom("Name"), KelData(KelAtom(enumerator.tag)));
        entry->set(KelAtom("Pretty Name"), KelData(KelString(enumerator.prettyTag)));
        entry->set(KelAtom("Is Enumeration Tag"), KelData(true));
        entry->set(KelAtom("Value"), KelData(enumerator.value));
        entry->set(KelAtom("Set Value Explicitly"), KelData(described.enumeration.explicitValues));
        entry->set(KelAtom("ID"), KelData(enumerator.id));
        entry->set(KelAtom("kel_type"), KelData(KelAtom("Enum Tag")));
    }
}

void describe(KelTable& table, const KelForkClass& described)
{
    if (described.enumeration.id != 0) {
        describeEnumeration(table, described);
        describeViews(table, described);
        return;
    }
    table.set(KelAtom("Name"), KelData(KelAtom(described.name)));
    if (described.superClass)
        table.set(KelAtom("Super Class"), KelData(KelAtom(described.superClass)));
    if (!described.fields.empty()) {
        KelTable* fields = table.getOrCreate(KelAtom("Fields"));
        for (const KelForkField& field : described.fields) {
            KelTable* entry = fields->getOrCreate(KelAtom(field.name));
            entry->set(KelAtom("kel_type"), KelData(KelAtom(field.type)));
            entry->set(KelAtom("static"), KelData(field.isStatic));
            if (field.perClient)
                entry->set(KelAtom("Shared"), KelData(false));
            if (field.isArray)
                entry->set(KelAtom("Is Array"), KelData(true));
            if (field.isPointer)
                entry->set(KelAtom("pointer"), KelData(true));
            describeProperties(*entry, field.properties);
            setEntries(*entry, field.attributes);
            if (!field.conditions.empty()) {
                auto* conditions = new KelTable(4, false, false);
                conditions->set(KelAtom("Type Name"), KelData(KelAtom("KelObjectViewMapper")));
                conditions->set(KelAtom("KelMapChildren"), KelData(describeMappings(field.conditions)));
                entry->getOrCreate(KelAtom("Property List"))->set(KelAtom("KEL Conditions"), KelData(conditions));
            }
            if (field.describe)
                field.describe(*entry);
        }
    }
    if (!described.enumerators.empty()) {
        KelTable* fields = table.getOrCreate(KelAtom("Fields"));
        for (const KelForkEnumerator& enumerator : described.enumerators) {
            KelTable* entry = fields->getOrCreate(KelAtom(enumerator.tag));
            entry->set(KelAtom("Value"), KelData(enumerator.value));
            entry->set(KelAtom("Pretty Name"), KelData(KelAtom(enumerator.prettyTag)));
        }
    }
    if (!described.functions.empty()) {
        KelTable* functions = table.getOrCreate(KelAtom("Functions"));
        for (const KelForkFunction& function : described.functions)
            describeFunction(*functions->getOrCreate(KelAtom(function.name)), function);
    }
    describeProperties(table, described.properties);
    setEntries(table, described.attributes);
    describeViews(table, described);
}

// A copy of `from` with the keys of `order` first, in that order, and the
// others after them as they stood.
KelTable* orderedCopy(const KelTable& from, const std::vector<const char*>& order)
{
    auto* ordered = new KelTable(from.getLength(), false, false);
    for (const char* key : order) {
        const KelAtom name(key);
        if (from.entryExists(name))
            ordered->set(name, from.get(name).deepCopy());
    }
    for (long i = 0; i < from.getLength(); ++i) {
        if (!ordered->entryExists(from.getAtomFromIndex(i)))
            ordered->set(from.getAtomFromIndex(i), from.get(i).deepCopy());
    }
    return ordered;
}

// Gives the entry an element number unless its description did.
void numberEntry(KelTable& entry, long& nextNumber)
{
    if (!entry.entryExists(KelAtom("ID")))
        entry.set(KelAtom("ID"), KelData(nextNumber++));
}

// Each entry of `section` with its keys in `order`: a view names its
// interactor, a member itself; a field has its element number and a
// property list (a function one only where it has properties).
KelTable* completeSection(const KelTable& section, const std::vector<const char*>& order, bool isField,
                          bool isViews, long& nextNumber)
{
    auto* complete = new KelTable(section.getLength(), false, false);
    for (long i = 0; i < section.getLength(); ++i) {
        const KelAtom& name = section.getAtomFromIndex(i);
        if (section.get(i).getType() != kelTableType) {
            complete->set(name, section.get(i).deepCopy());
            continue;
        }
        auto& entry = *static_cast<KelTable*>(section.get(i));
        if (isViews) {
            if (!entry.entryExists(KelAtom("Interactor Name")))
                entry.set(KelAtom("Interactor Name"), KelData(name));
        } else {
            entry.set(KelAtom("Name"), KelData(name));
            if (isField) {
                entry.getOrCreate(KelAtom("Property List"));
                numberEntry(entry, nextNumber);
            }
        }
        complete->set(name, KelData(orderedCopy(entry, order)));
    }
    return complete;
}

// The builder's own form of a class table: its keys in the builder's order,
// every class and field with its element number and a property list, every
// member named, every view naming its interactor.
KelTable* completeClassTable(KelTable& table, long& nextNumber)
{
    numberEntry(table, nextNumber);
    table.getOrCreate(KelAtom("Property List"));
    const KelAtom structType("KelStructType");
    if (!table.entryExists(structType))
        table.set(structType, KelData(KelEnum(static_cast<_KelAtomRecord*>(structType), 1)));
    struct Section {
        const char* key;
        std::vector<const char*> order;
        bool isField;
        bool isViews;
    };
    const Section sections[] = {
        { "Fields",
          { "Name", "Property List", "static", "Is Array", "pointer", "Member Access Type", "ID", "kel_type" },
          true,
          false },
        { "Functions", { "Name", "virtual", "signature", "paramNames", "paramInits", "Property List" }, false, false },
        { "Views", {}, false, true },
    };
    for (const Section& section : sections) {
        KelData value;
        if (table.get(KelAtom(section.key), value) && value.getType() == kelTableType)
            table.set(KelAtom(section.key), KelData(completeSection(*static_cast<KelTable*>(value), section.order,
                                                                     section.isField, section.isViews, nextNumber)));
    }
    return orderedCopy(table, { "Name", "Super Class", "ID", "Property List", "KelStructType", "Header File", "Fields",
                                "Functions", "Views" });
}

} // namespace

void kelDescribeForkViews(KelTable& views, const std::vector<KelForkView>& described)
{
    for (const KelForkView& view : described) {
        KelTable* entry = views.getOrCreate(KelAtom(view.name));
        entry->set(KelAtom("Constructor"), KelData(KelAtom(view.constructor ? view.constructor : "KelView")));
        KelTable* parent = entry->getOrCreate(KelAtom("Parent Descriptor"));
        parent->set(KelAtom("KelInteractorType"), KelData(view.interactorType));
        // A composed view binds its children to the object's members: it
        // needs a container editor, the others the object-view mapper's.
        const std::string constructor = view.constructor ? view.constructor : "";
        const bool composed = constructor == "KelEmbeddedView" || constructor == "KelEmbeddedViewMenu";
        parent->set(KelAtom("Editor Name"), KelData(KelAtom(composed ? "KelContainerEditor" : "KelOVMapEditor")));
        setEntries(*parent, view.parentEntries);
        for (const KelForkEnumEntry& value : view.parentEnums) {
            const KelAtom enumeration(value.enumeration);
            parent->set(KelAtom(value.key), KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value.value)));
        }
        KelTable* local = entry->getOrCreate(KelAtom("Local Descriptor"));
        KelTable* mapper = local->getOrCreate(KelAtom("KelObjectViewMapper"));
        mapper->set(KelAtom("Type Name"), KelData(KelAtom("KelObjectViewMapper")));
        mapper->set(KelAtom("Right Side Type Name"),
                    KelData(view.otherClass ? KelAtom(view.otherClass) : KEL_NIL_ATOM));
        if (!view.mappings.empty())
            mapper->set(KelAtom("KelMapChildren"), KelData(describeMappings(view.mappings)));
        for (const KelForkResource& resource : view.resources) {
            const KelData name { KelAtom(resource.name) };
            local->set(KelAtom(resource.key), KelData(KelResourceData { name.words().fWord0, 0 },
                                                      static_cast<KelType>(resource.kind)));
        }
        if (view.controlPlatform != 0)
            entry->set(KelAtom("Control Platform"), KelData(view.controlPlatform));
        if (view.describe)
            view.describe(*entry);
    }
}

bool kelWriteForkScript(std::ostream& out, const KelForkScript& script)
{
    out << "// Generated at build time: do not edit.\n\n";
    if (script.isProgram)
        out << "1 KEL_MASTER_RESOURCE { \"" << script.forkType << "\\0\" }\n\n";

    KelTable base;
    if (script.version) {
        KelTable* version = base.getOrCreate(KelAtom("Version"));
        version->set(KelAtom("Major"), KelData(script.version->major));
        version->set(KelAtom("Minor"), KelData(script.version->minor));
    }
    KelTable* types = base.getOrCreate(KelAtom("Types List"));
    for (const KelForkClass& described : script.classes)
        types->set(KelAtom(described.name), KelData(0));
    if (!script.pickLists.empty()) {
        KelTable* enums = base.getOrCreate(KelAtom("Enum Table"));
        for (const KelForkPickList& list : script.pickLists) {
            auto* tags = new KelTypedSeq(kelStringType, static_cast<int>(list.prettyTags.size()), true);
            for (const char* tag : list.prettyTags)
                tags->pushValue(KelData(KelString(tag)));
            enums->set(KelAtom(list.enumeration), KelData(tags));
        }
    }
    if (script.describeBase)
        script.describeBase(base);
    if (script.baseOrder.empty()) {
        kelWriteForkTable(out, "KEL_BASE_TABLE", script.forkType, base);
    } else {
        // A table owns the tables it holds: the ordered one gets copies.
        KelTable ordered;
        for (const std::string& key : script.baseOrder) {
            const KelAtom name(key.c_str());
            if (base.entryExists(name))
                ordered.set(name, base.get(name).deepCopy());
        }
        for (long i = 0; i < base.getLength(); ++i) {
            if (!ordered.entryExists(base.getAtomFromIndex(i)))
                ordered.set(base.getAtomFromIndex(i), base.get(i).deepCopy());
        }
        kelWriteForkTable(out, "KEL_BASE_TABLE", script.forkType, ordered);
    }

    long nextNumber = script.firstElementNumber;
    for (const KelForkClass& described : script.classes) {
        KelTable table;
        describe(table, described);
        if (nextNumber != 0 && described.enumeration.id == 0) {
            std::unique_ptr<KelTable> complete(completeClassTable(table, nextNumber));
            kelWriteForkTable(out, resourceNameOf(described.name, script.upperCaseNames), script.forkType, *complete);
            continue;
        }
        kelWriteForkTable(out, resourceNameOf(described.name, script.upperCaseNames), script.forkType, table);
    }
    return out.good();
}

bool kelWriteForkScript(const std::string& path, const KelForkScript& script)
{
    std::ofstream out(path, std::ios::binary);
    return kelWriteForkScript(out, script) && out.flush().good();
}

void kelWriteForkTable(std::ostream& out, const std::string& name, const std::string& forkType, KelTable& table)
{
    out << '"' << name << "\" " << forkType << "\n{\n";
    KelBinTabOut writer;
    writer.writeInHex(table, out, 80);
    out << "}\n\n";
}
