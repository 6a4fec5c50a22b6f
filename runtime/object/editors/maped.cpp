// The object-view mapper editor: the mapper restored from the bridge's
// tables, connected between the edited object and the view's controller
// object while the editor's probes are in, the bridge's making and asking
// of such an editor, and its class glue.
#include <maped.hpp>

#include <kelcoredata.hpp>
#include <metanames.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <table.hpp>

KelOVMapEditor::KelOVMapEditor(const KelOVMapEditor& other)
    : KelEditor(other), fObjectViewMapper(other.fObjectViewMapper), fDescriptorTable(other.fDescriptorTable)
{
    // Each editor deletes only the copy it owns.
    if (other.fOwnsDescriptorTable && fDescriptorTable) {
        fDescriptorTable = new KelTable(*fDescriptorTable);
        fOwnsDescriptorTable = true;
    }
}

KelOVMapEditor::~KelOVMapEditor()
{
    if (getProbesInserted()) {
        fProbingAllowed = true;
        KelOVMapEditor::removeProbe(true);
    }
    if (fOwnsDescriptorTable)
        delete fDescriptorTable;
}

KelOVMapEditor& KelOVMapEditor::operator=(const KelOVMapEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelEditor::operator=(other);
    fObjectViewMapper = other.fObjectViewMapper;
    KelTable* table = other.fDescriptorTable;
    if (other.fOwnsDescriptorTable && table)
        table = new KelTable(*table);
    if (fOwnsDescriptorTable)
        delete fDescriptorTable;
    fDescriptorTable = table;
    fOwnsDescriptorTable = other.fOwnsDescriptorTable && table;
    return *this;
}

void KelOVMapEditor::initGetSetPair(KelEditorArgs& args, KelFunctionDescriptor* getter, KelFunctionDescriptor* setter)
{
    // A bridge that made this editor restored the mapper already and
    // handed no table on.
    if (args.mapTable)
        fObjectViewMapper.setProperties(*args.mapTable, setter ? setter : getter, false);
    if (args.instanceTable)
        fObjectViewMapper.setInstanceProperties(*args.instanceTable, *args.instanceTable, false);
}

void KelOVMapEditor::startEditing(KelEditorArgs& args)
{
    KelEditor::startEditing(args);
    KelProbeObject* edited = memberObject();
    KelMetaObject* meta = edited ? edited->kelGetMetaObject() : nullptr;
    if (!meta || !meta->isPrimitive())
        fFieldInline = false;
}

void KelOVMapEditor::updateFromTypeDescriptor(KelTable* table)
{
    KelEditor::updateFromTypeDescriptor(table);
    if (fOwnsDescriptorTable)
        delete fDescriptorTable;
    fOwnsDescriptorTable = KelCoreData::getisSimulating()() && table;
    fDescriptorTable = fOwnsDescriptorTable ? new KelTable(*table) : table;
}

KelProbeObject* KelOVMapEditor::editedObject()
{
    if (hasGetter() || hasSetter())
        return getParentObject();
    return memberObject();
}

KelProbeObject* KelOVMapEditor::memberObject()
{
    if (getFieldIndex() < 0)
        return static_cast<KelProbeObject*>(getEditedValue());
    KelObject* parent = getParentObject();
    return parent ? parent->getMemberFromIndex(getFieldIndex()) : nullptr;
}

void KelOVMapEditor::insertProbe(bool withValueProbe)
{
    if (!fProbingAllowed)
        return;
    ProbeClientScope active;
    KelEditor::insertProbe(withValueProbe);
    KelBridge* bridge = getView();
    KelObject* controller = bridge ? bridge->getControllerObject() : nullptr;
    KelTable* viewProperties = nullptr;
    if (KelMetaObject* meta = controller ? controller->kelGetMetaObject() : nullptr)
        viewProperties = meta->getClassPropertyList();
    fObjectViewMapper.setPropertyTable(fDescriptorTable, viewProperties);
    fObjectViewMapper.insertProbes(editedObject(), controller);
}

void KelOVMapEditor::removeProbe(bool withValueProbe)
{
    if (!fProbingAllowed)
        return;
    ProbeClientScope active;
    KelEditor::removeProbe(withValueProbe);
    fObjectViewMapper.removeProbes(nullptr, nullptr);
}

// ==== the bridge's side of the object-view-mapper editor

void KelBridge::instantiateMapper()
{
    if (!fOVMapTable || fEditorName != kelMetaKelOVMapEditor || fEditor)
        return;
    auto* editor = new KelOVMapEditor;
    editor->incrementRefCount();
    fEditor = editor;
    fOwnsEditor = true;
    editor->fObjectViewMapper.setProperties(*fOVMapTable, nullptr, false);
    if (fMapperInstanceTable)
        editor->fObjectViewMapper.setInstanceProperties(*fMapperInstanceTable, *fMapperInstanceTable, false);
    // Restored once: the editor's start must not add the children again.
    clearBridgeMapTable();
}

void KelBridge::getMapperLocalInstanceProperties(KelTable& table)
{
    if (auto* editor = editsThroughMapper() ? dynamic_cast<KelOVMapEditor*>(fEditor) : nullptr)
        editor->fObjectViewMapper.getLocalInstanceProperties(table);
}

void KelBridge::getMapperInstanceProperties(KelTable& table, bool design)
{
    if (auto* editor = editsThroughMapper() ? dynamic_cast<KelOVMapEditor*>(fEditor) : nullptr)
        editor->fObjectViewMapper.getInstanceProperties(table, design);
}

void KelBridge::setMapperInstanceProperties(KelTable& table, KelTable& other, bool design)
{
    if (!design)
        fMapperInstanceTable = &table;
    if (auto* editor = editsThroughMapper() ? dynamic_cast<KelOVMapEditor*>(fEditor) : nullptr)
        editor->fObjectViewMapper.setInstanceProperties(table, other, design);
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelOVMapEditor, KelEditor, KEL_OBJECT)
