// KelRearrangePopup: the object behind the popup menu of a view in
// rearrange mode ("RR Popup Menu" in the library's fork); its entries call
// these functions by name. Delete removes the whole selection of the
// view's rearrange initiator, undoably, as the Delete key does.
#pragma once

#include <kelref.hpp>
#include <object.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

class KelRearrangePopup : public KelObject {
public:
    explicit KelRearrangePopup(KelRef<KelView> view);
    KelRearrangePopup();
    // A copy acts on no view.
    KelRearrangePopup(const KelRearrangePopup& other);
    // The object part only, under a probe compressor on this object.
    KelRearrangePopup& operator=(const KelRearrangePopup& other);
    ~KelRearrangePopup() override;

    KEL_GET_SDO(KelRearrangePopup)
    KEL_SET_EQUALTO(KelRearrangePopup)

    // --- the operations after the object's, in this order
    // Nothing yet.
    virtual void attachEnvView();
    // The Delete key given to the view's rearrange initiator; nothing
    // without one.
    virtual void removeView();
    // Nothing yet.
    virtual void editViewProperties();
    // The shared command stack's cut, copy and paste.
    virtual void cutView();
    virtual void copyView();
    virtual void pasteView();

    KelView* getView() const { return fView; }

private:
    KelRef<KelView> fView;
};
