// KelListMgr: the model of the two-list dialog. It holds a source and a
// destination list of objects and moves the selected entries, or all of
// them, from one to the other, and one selected entry up or down within
// either; six flags say which moves the current selections allow, for the
// dialog's buttons to follow. Its operations are published functions that
// the buttons and the lists' selection signals call by name.
#pragma once

#include <array.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <typedarray.hpp>

class KelListMgr : public KelObject {
public:
    // No lists.
    KelListMgr();
    KelListMgr(KelObjectDataArray* src, KelObjectDataArray* dest);
    // The lists and the destination's flags and the source's move-to flag;
    // the source's up and down flags start false.
    KelListMgr(const KelListMgr& other);
    ~KelListMgr() override;
    // The same six members; the source's up and down flags stay.
    KelListMgr& operator=(const KelListMgr& other);

    KEL_GET_SDO(KelListMgr)
    KEL_SET_EQUALTO(KelListMgr)

    // --- the published functions; a missing list makes them do nothing
    void moveDestUp();
    void moveDestDown();
    void moveToDest();
    void moveAllToDest();
    void moveToSrc();
    void moveAllToSrc();
    // Recompute the flags of their list from its selection.
    void srcSelected();
    void destSelected();
    void moveSrcUp();
    void moveSrcDown();

    // The list's current entry one place up (down), then selected alone.
    void moveUp(KelArray<KelObject>& list);
    void moveDown(KelArray<KelObject>& list);
    // The selected entries of `from` go to the end of `to`, in their order,
    // and are selected there.
    void addSelectedToList(KelArray<KelObject>& from, KelArray<KelObject>& to);
    // Every entry of `from` goes to the end of `to`, the last first.
    void addAllToList(KelArray<KelObject>& from, KelArray<KelObject>& to);

    // --- the published fields, in this order
    KelRef<KelObjectDataArray> fSrcList;
    KelRef<KelObjectDataArray> fDestList;
    KelNum<bool> fDestCanMoveUp { false };
    KelNum<bool> fDestCanMoveDown { false };
    KelNum<bool> fDestCanMoveTo { false };
    KelNum<bool> fSrcCanMoveTo { false };
    KelNum<bool> fSrcCanMoveUp { false };
    KelNum<bool> fSrcCanMoveDown { false };

protected:
    void listSelected(KelArray<KelObject>& list, KelNum<bool>& canMoveUp, KelNum<bool>& canMoveDown,
                      KelNum<bool>& canMoveTo);

private:
    // The lists are object data arrays; the typed view of them adds nothing
    // but types, so the work is done on the arrays themselves.
    static void moveUp(KelObjectDataArray& list);
    static void moveDown(KelObjectDataArray& list);
    static void addSelected(KelObjectDataArray& from, KelObjectDataArray& to);
    static void addAll(KelObjectDataArray& from, KelObjectDataArray& to);
    static void selected(KelObjectDataArray& list, KelNum<bool>& canMoveUp, KelNum<bool>& canMoveDown,
                         KelNum<bool>& canMoveTo);
    void connectGroup();
};
