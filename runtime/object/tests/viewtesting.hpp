// What the interactor and editor tests share: a view double (an interactor
// that is its own bridge, as every view of the views library is), which
// records the values its editor shows it and sends the user's edits, a
// shell double with an accelerator list, and the attaching of a view to an
// object.
#pragma once

#include <edit.hpp>
#include <interact.hpp>
#include <seq.hpp>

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

} // namespace viewtesting
