// KelSizePropertyObject: what a view hands the builder's property sheet so
// that its size can be edited. A view placed at an explicit position (the
// child of a bulletin board) is edited by position and size, applied at
// once; any other by its minimum and maximum width and height, written back
// through pointers into the view's own size members. The pointers are used
// only while the view that gave them lives: a view that goes takes them back
// from every object made over it.
#pragma once

#include <atom.hpp>
#include <kelnum.hpp>
#include <propobj.hpp>
#include <range.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelTable;
class KelView;

class KelSizePropertyObject : public KelPropertyObject {
public:
    // The upper bound of an edited limit and of an explicit size.
    static constexpr int kMaxLimit = 10000;
    static constexpr int kMaxExplicitSize = 20000;

    // All numbers 0, every range 0 within 0 ... 10000; no view.
    KelSizePropertyObject();
    // The three width pointers are all given or all null, and so are the
    // three height pointers; they must point into `view`.
    KelSizePropertyObject(bool sizesInCharacters, KelView* view, long* minWidthPointer, long* desiredWidthPointer,
                          long* maxWidthPointer, long* minHeightPointer, long* desiredHeightPointer,
                          long* maxHeightPointer);
    // The property-object part and the exposed fields; a copy edits no view.
    KelSizePropertyObject(const KelSizePropertyObject& other);
    KelSizePropertyObject& operator=(const KelSizePropertyObject& other);
    ~KelSizePropertyObject() override;

    KEL_GET_SDO(KelSizePropertyObject)
    KEL_SET_EQUALTO(KelSizePropertyObject)

    // --- the property object's operations
    KelString& getDataString() override;
    KelAtom getViewName() override;
    KelAtom getDialogTitle() override;
    void clearData() override;
    void saveOldData() override;
    void restoreOldData() override;

    // --- the sheet's table
    // A new sub-table of the sizes; the caller owns it.
    KelTable* getTable();
    // The sub-table stored in `properties` under the dialog title.
    void getTable(KelTable& properties);
    void setTable(KelTable& properties);
    // Applies the sub-table under `key`; nothing without one.
    void setTable(KelTable& properties, const KelAtom& key);

    // --- the dialog's change functions; the limits' do nothing
    void minWidthChanged() { }
    void minWidthRangeChanged() { }
    void desiredWidthChanged() { }
    void desiredWidthRangeChanged() { }
    void maxWidthChanged() { }
    void maxWidthRangeChanged() { }
    void minHeightChanged() { }
    void minHeightRangeChanged() { }
    void desiredHeightChanged() { }
    void desiredHeightRangeChanged() { }
    void maxHeightChanged() { }
    void maxHeightRangeChanged() { }
    // Places an explicitly placed view at x, y with width and height.
    void bboardSizeChanged();

    KelView* getView() const { return fView; }
    bool sizesInCharacters() const { return fSizesInCharacters; }
    // Told by every view that goes: the objects made over it forget it and
    // its pointers.
    static void viewGoing(KelView* view);

    KelNum<int> minWidth { 0 };
    KelNum<int> desiredWidth { 0 };
    KelNum<int> maxWidth { 0 };
    KelNum<int> minHeight { 0 };
    KelNum<int> desiredHeight { 0 };
    KelNum<int> maxHeight { 0 };
    KelRange minWidthRange;
    KelRange desiredWidthRange;
    KelRange maxWidthRange;
    KelRange minHeightRange;
    KelRange desiredHeightRange;
    KelRange maxHeightRange;
    // Kept and copied; nothing here reads it.
    KelNum<int> fTabNum { 0 };
    KelNum<bool> fGeometryManaged { false };
    KelNum<int> x { 0 };
    KelNum<int> y { 0 };
    KelNum<int> width { 0 };
    KelNum<int> height { 0 };
    KelNum<bool> fHasWidth { false };
    KelNum<bool> fHasHeight { false };

private:
    void copyFields(const KelSizePropertyObject& other);
    void fillTable(KelTable& table);
    // One axis of a geometry-managed view: the edited minimum wins over the
    // maximum, and what results goes through the view's pointers.
    void applyLimits(KelTable& table, const KelAtom& minKey, const KelAtom& maxKey, KelNum<int>& min,
                     KelNum<int>& max, long* minPointer, long* desiredPointer, long* maxPointer);
    void forgetView();

    bool fSizesInCharacters { false };
    KelView* fView { nullptr };
    long* fMinWidthPointer { nullptr };
    long* fDesiredWidthPointer { nullptr };
    long* fMaxWidthPointer { nullptr };
    long* fMinHeightPointer { nullptr };
    long* fDesiredHeightPointer { nullptr };
    long* fMaxHeightPointer { nullptr };
    KelString fDataString;
};
