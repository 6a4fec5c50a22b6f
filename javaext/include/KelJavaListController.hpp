// KelJavaListController, the object of a Java multi-column list: the data
// through which the generated applet drives the list, and at design time a
// list controller of the views library over a real list-view window, to
// which it hands its properties, its pretty name, its window and every one
// of its functions.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <listctlr.hpp>
#include <viewsglue.hpp>

#include <array.hpp>
#include <colinfo.hpp>

// The list controller of a Java list: it uses the window it makes but does
// not own it. The Java controller view that asked for the window deletes
// it, before the Java object goes.
class KelJavaListControl : public KelListController {
public:
    CWnd* getCWnd() override { return fWindow; }
    void setCWnd(CWnd* window) override { fWindow = window; }

private:
    CWnd* fWindow { nullptr };
};

class KelJavaListController : public KelJavaObject {
public:
    KelJavaListController();
    // The fields; the list controller is a new one with the same window
    // class, so that a copy can make its design-time window too.
    KelJavaListController(const KelJavaListController& other);
    ~KelJavaListController() override;
    // The fields only, under a compressor; the list controller and the
    // owner-draw names stay the target's.
    KelJavaListController& operator=(const KelJavaListController& other);

    KEL_GET_SDO(KelJavaListController)
    KEL_SET_EQUALTO(KelJavaListController)

    void getProperties(KelTable& table, bool full) override;
    void setProperties(KelTable& table, KelTable& defaults, bool full) override;
    KelString getPrettyName() override;
    int createSurrogateWindow(KelJavaControllerView* view, CWnd& parent, CRect& bounds, CWnd* window) override;

    // The window object, which the caller owns and deletes.
    CWnd* createSurrogateCwnd() override;
    // --- the functions the applet calls by name, each the list
    // controller's
    void invalidate(KelBaseArray* array);
    void insert(int row, KelData& rowData);
    void set(int row, KelData& rowData);
    void remove(int row);
    void removeAll();
    void select(int row, bool state, int selectionID);
    void selectAll(bool state, int selectionID);
    // A null array sets nothing.
    void setAllColumns(KelBaseArray* cols, KelData& colTable);
    void insertColumn(int index, KelColumnInfo* col, KelData& colTable);
    void setColumn(int index, KelColumnInfo* col, KelData& colTable);
    void removeColumn(int col);
    void removeAllColumns();
    void hideColumn(int col);
    void staticColumns(int count);
    void setCell(int row, int col, KelData& cellData);

    KelBaseArray fInvalidate;
    KelNum<long> fRemove { 0L };
    KelBaseArray fRemoveAll;
    KelNum<long> fSuperSelection { 0L };

private:
    KelJavaListControl fListController;
    KelAtom fOwnerDrawClassName;
    KelAtom fOwnerDrawPackageName;
};
