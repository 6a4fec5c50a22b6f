// What the interactor and editor tests share: a view double (an interactor
// that is its own bridge, as every view of the views library is), which
// records the values its editor shows it and sends the user's edits, a
// shell double with an accelerator list, the attaching of a view to an
// object, and a list control double that records every call a list mapper
// makes on it by name.
#pragma once

#include <arglist.hpp>
#include <edit.hpp>
#include <interact.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>
#include <treenode.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace viewtesting {

class TestShell : public KelInteractor {
public:
    KelSeq* getAccTable() override { return &fAccelerators; }
    void reorderTabOrder(KelInteractor* view, short order) override
    {
        fReordered = view;
        fOrder = order;
    }

    KelSeq fAccelerators { sizeof(KelInteractor*), 8 };
    KelInteractor* fReordered { nullptr };
    short fOrder { -1 };
};

class TestView : public KelInteractor, public KelBridge {
public:
    TestView() = default;
    TestView(const char* field, const char* type, const char* editor = "KelEditor")
    {
        setFieldName(field ? KelAtom(field) : KEL_NIL_ATOM);
        setDataType(type ? KelAtom(type) : KEL_NIL_ATOM);
        setEditorName(editor ? KelAtom(editor) : KEL_NIL_ATOM);
    }
    // The editor must not outlive the objects it probes: a test lets it go
    // before them, and the view lets it go first of all.
    ~TestView() override { stopEditing(); }

    KelInteractor* getInteractor() override { return this; }
    KelBridge* getBridge() override { return this; }
    KelInteractor* getParentShell(bool) override { return fShell; }
    KelData getData() override { return fValue; }
    bool state(KelInteractorState which, bool on) override
    {
        ++fStateCalls;
        return KelInteractor::state(which, on);
    }
    using KelInteractor::state;
    void receiveFromEditor(const KelData& value) override { fShown.push_back(value); }

    // The user sets a value in the view.
    void edit(const KelData& value, bool echo = false)
    {
        fValue = value;
        sendToEditor(value, echo);
    }
    // The texts of the values shown, in order.
    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const KelData& value : fShown) {
            KelString text(value);
            texts.emplace_back(static_cast<const char*>(text) ? static_cast<const char*>(text) : "");
        }
        return texts;
    }

    std::vector<KelData> fShown;
    KelData fValue;
    TestShell* fShell { nullptr };
    int fStateCalls { 0 };
};

// The view's editor made and started on the object, which it edits as an
// object of `className` (the object's own class when nil).
inline KelRef<KelEditor> attach(TestView& view, KelObject* object, const KelAtom& className = KEL_NIL_ATOM,
                                long index = -1)
{
    KelRef<KelObject> handle(object);
    KelAtom name = className;
    if (name == KEL_NIL_ATOM && object)
        name = object->kelGetMetaObject()->className();
    return KelRef<KelEditor>(view.makeEditor(nullptr, handle, name, index));
}

// A tree control double: it records every call by name that a tree mapper
// makes on it as one line, "function(arguments)". Descriptions are written
// as the node's label (or the name the test gives a node without one), "#"
// and its type when it is not 0, "+" when it says it has children, and its
// children in braces once they are built; the view learns each node's id from the
// descriptions it is given, as a tree control does, and writes ids by those
// names ("0" for none, "?" for an id it was never told of).
class TestTreeView : public KelObject {
public:
    using NameOf = std::function<std::string(KelTreeNode*)>;

    explicit TestTreeView(NameOf nameOf) : fNameOf(std::move(nameOf)) { }

    bool functionInvokeByName(const KelAtom& name, KelParameterList& parameters) override
    {
        // The ids that the call's descriptions bring are known to the whole
        // call ("replaceNode" names the new node before its description).
        for (int i = 0; i < parameters.count(); ++i)
            if (parameters.elementAt(i)->getType() == kelTableType)
                argument(std::string(name.str()), i, *parameters.elementAt(i));
        std::string line = std::string(name.str()) + "(";
        for (int i = 0; i < parameters.count(); ++i)
            line += (i ? ", " : "") + argument(std::string(name.str()), i, *parameters.elementAt(i));
        fCalls.push_back(line + ")");
        return true;
    }

    std::vector<std::string> fCalls;

private:
    std::string argument(const std::string& function, int position, const KelData& value)
    {
        switch (value.getType()) {
        case kelTableType:
            return tableText(static_cast<KelTable*>(value), function == "setTree" || function == "addNode"
                                                                || function == "replaceNode");
        case kelBooleanType:
            return static_cast<bool>(value) ? "true" : "false";
        case kelLongType:
            return position == 1 && (function == "addNode" || function == "changeNodeType")
                       ? std::to_string(value.transformToLong())
                       : idText(value.transformToLong());
        case kelStringType: {
            KelString text(value);
            return "'" + std::string(static_cast<const char*>(text) ? static_cast<const char*>(text) : "") + "'";
        }
        case kelObjectType:
        case kelProbeObjectType:
            return "<object>";
        default:
            return "<" + std::to_string(value.getType()) + ">";
        }
    }

    std::string idText(long id) const
    {
        if (id == 0)
            return "0";
        auto known = fNames.find(id);
        return known == fNames.end() ? "?" : known->second;
    }

    // A table of descriptions (setTree, addNode, replaceNode) or one
    // description.
    std::string tableText(KelTable* table, bool ofDescriptions)
    {
        if (!table)
            return "null";
        if (!ofDescriptions)
            return description(table);
        std::string text = "[";
        for (long i = 0; i < table->getLength(); ++i)
            text += (i ? ", " : "") + description(static_cast<KelTable*>(table->get(i)));
        return text + "]";
    }

    std::string description(KelTable* table)
    {
        if (!table || table->getLength() != KelTreeNode::kDescriptionLength)
            return "<bad description>";
        auto* node = dynamic_cast<KelTreeNode*>(static_cast<KelProbeObject*>(table->get(KelTreeNode::kNodeEntry)));
        std::string text = node ? fNameOf(node) : "<no node>";
        KelData& label = table->get(KelTreeNode::kLabelEntry);
        if (label.getType() == kelStringType) {
            KelString shown(label);
            text = static_cast<const char*>(shown) ? static_cast<const char*>(shown) : "";
        }
        fNames[static_cast<long>(reinterpret_cast<std::uintptr_t>(node))] = text;
        if (table->get(KelTreeNode::kTypeEntry).getType() == kelIntType && table->get(KelTreeNode::kTypeEntry).transformToLong())
            text += "#" + std::to_string(table->get(KelTreeNode::kTypeEntry).transformToLong());
        if (static_cast<bool>(table->get(KelTreeNode::kHasChildrenEntry)))
            text += "+";
        if (table->get(KelTreeNode::kChildrenEntry).getType() == kelTableType) {
            auto* children = static_cast<KelTable*>(table->get(KelTreeNode::kChildrenEntry));
            text += "{";
            for (long i = 0; i < children->getLength(); ++i)
                text += (i ? ", " : "") + description(static_cast<KelTable*>(children->get(i)));
            text += "}";
        }
        return text;
    }

    NameOf fNameOf;
    std::map<long, std::string> fNames;
};

// A list control as a list mapper reaches it: every call by name is
// recorded as one line, "name arg arg ...", with a column given by its
// member path and a cell or row by its texts. Registered (in the tests'
// fork, glue in fixtures/listcontrol.cpp) for the fields through which the
// control asks for a sort and hands an edit back.
class TestListControl : public KelObject {
public:
    KEL_GET_SDO(TestListControl)
    KEL_SET_EQUALTO(TestListControl)

    bool functionInvokeByName(const KelAtom& name, KelParameterList& parameters) override;

    // The user edits the cell (row, column) to the text.
    void edit(int row, int column, const char* text)
    {
        fValueRow = row;
        fValue = text;
        fValueColumn = column;
    }

    std::vector<std::string> fCalls;
    // The column field array of the last "insertColumn" or "setColumn".
    KelTable fLastFields;

    KelNum<int> fValueRow;
    KelString fValue;
    KelNum<int> fValueColumn { -1 };
    KelNum<int> fColumnSelected { -1 };
};

} // namespace viewtesting
