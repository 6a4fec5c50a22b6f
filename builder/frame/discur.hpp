// The cursor resources' preview: a view that shows the cursor of its
// cursor element while the mouse rests on it.
#pragma once

#include "glue/builderglue.hpp"
#include "resources/resel.hpp"

#include <kelref.hpp>
#include <usrview.hpp>

struct KelNotifyInfo;

class KelDisplayCursor : public KelUserView {
public:
    // Shows a new, empty cursor element until one is mapped to it.
    KelDisplayCursor();
    // The element; the mouse is not over the copy.
    KelDisplayCursor(const KelDisplayCursor& other);
    KelDisplayCursor& operator=(const KelDisplayCursor& other);
    ~KelDisplayCursor() override;

    KEL_GET_SDO(KelDisplayCursor)
    KEL_SET_EQUALTO(KelDisplayCursor)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelDisplayCursor)

    // The mouse coming over the enabled view shows the element's cursor;
    // leaving it ends the showing. Both answer true after the inherited
    // handling.
    bool notify(KelNotifyInfo& info) override;
    // A new element while the cursor is shown shows its cursor at once.
    void cursorChanged(KelProbeObject* changed);
    bool isShowing() const { return fShowing; }

    // --- the published field
    KelRef<KelCursorEl> fCursorEl;

private:
    void listen();
    // Makes the element's cursor the current one; false when it has none.
    bool showCursor();

    bool fShowing { false };
};
