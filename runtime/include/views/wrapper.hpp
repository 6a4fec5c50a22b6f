// KelWrapper, the one-shot around one view whose enabled state, shown state
// or focus follows a data value: it is enabled or shown exactly while the
// data value equals its comparison value ("Value"), or, with the condition
// Focus, gives its view the focus when they become equal.
#pragma once

#include <oneshot.hpp>
#include <viewsenums.hpp>
#include <viewsglue.hpp>

#include <dataobject.hpp>
#include <interact.hpp>

class KelWrapper : public KelOneShot, public KelBridge {
public:
    KelWrapper();
    KelWrapper(const KelWrapper& other);
    // Under a compressor; the tag names start empty.
    KelWrapper& operator=(const KelWrapper& other);
    ~KelWrapper() override;

    KEL_GET_SDO(KelWrapper)
    KEL_SET_EQUALTO(KelWrapper)

    // --- the registered functions, through which a binding delivers values
    bool getBooleanVal();
    void setBooleanVal(bool val);
    KelData getDataVal();
    void setDataVal(const KelData& val);

    // --- the one-shot's operations
    // Without "Registry Name" and "Margin (Internal)".
    KelTable& getProperties(bool forSheet) override;
    using KelContainer::state;
    // The state the condition names follows the match, whoever asks.
    bool state(KelInteractorState which, bool value) override;
    using KelView::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    // 1000 while empty.
    long maxDrawableWidth() override;
    long maxDrawableHeight() override;
    void drawTitle(KelDC& context, KelRect frame) override;
    // Gaining the focus under the condition Focus sets the data value.
    void focus(KelFocusType type) override;
    void currentFocusView(KelView* view, KelFocusType type) override { KelContainer::currentFocusView(view, type); }
    // Handled here: the parent hears nothing more.
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                           KelRef<KelView> origin) override;
    bool isEmbeddedView(bool) override { return false; }
    KelBridge* getBridge() override { return this; }
    KelString getPrettyName() override;
    long getOutlineWidth() override;
    long getOutlineHeight() override;
    // The wrapped view stays where it is.
    void rrMoveChild(KelPoint&, KelRef<KelView>&, KelRect&) override { }
    // A second view goes to the parent.
    void rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    KelEditor* makeEditor(KelSeq* list, KelRef<KelObject>& parent, const KelAtom& parentClass, long index) override
    {
        return KelBridge::makeEditor(list, parent, parentClass, index);
    }
    KelData getData() override { return KelData(0L); }
    void receiveFromEditor(const KelData&) override { }

    KelWrapperCondition getCondition() const { return fCondition; }
    const KelData& getValue() const { return fValue; }

    KelDataObject fDataVal { KelData(0L) };

protected:
    void computeNewState(const KelData& data);

private:
    void copySettings(const KelWrapper& other);
    bool matches() const;

    KelData fValue { 0L };
    KelWrapperCondition fCondition { kelEnableWrapper };
    bool fBusy { false };
    bool fProcessPrefixChars { true };
    KelAtom fTagName;
    KelAtom fTagPrettyName;
};
