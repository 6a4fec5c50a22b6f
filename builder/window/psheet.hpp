// The property sheet tool: the builder's tool window with two cards, the
// property list of the selected project element and the connections that
// can be added for it. The sheet keeps no property data; its property card
// shows the project's selection manager, which is a table object of the
// selected element's properties, so the list follows the selection through
// the manager's own probes. The connection card is an embedded connection
// wizard that is rebuilt for the selection while that card is shown.
#pragma once

#include "design/layouttl.hpp"
#include "window/conwiz.hpp"

#include <colorobj.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>

class KelProjElSelectMgr;
class KelProjectElement;

class KelPropertySheetTool : public KelLayoutTool {
public:
    enum Card : unsigned short { kelPropertyCard = 0, kelConnectionCard = 1 };

    // Connects through "Connection Group" and follows the project's
    // selection manager; made before there is one, the tool waits for it.
    KelPropertySheetTool();
    // The layout-tool part only: no manager, no probe.
    KelPropertySheetTool(const KelPropertySheetTool& other);
    ~KelPropertySheetTool() override;
    KelPropertySheetTool& operator=(const KelPropertySheetTool& other);

    KEL_GET_SDO(KelPropertySheetTool)
    KEL_SET_EQUALTO(KelPropertySheetTool)

    // The selection changed: the connection card, when shown, lists what
    // can be added for `selected`; the property card follows by itself.
    void projElSelected(KelRef<KelProjectElement>& selected);
    // The tab control changed the card: coming to the connection card
    // builds its list for the current selection.
    void deckChanged();

    // The manager whose selection the tool follows; null while it waits.
    KelProjElSelectMgr* watchedManager() const { return fWatched; }

    // --- published fields, in this order
    KelRef<KelTableObject> fTableObject;
    KelConnectionWizard fConnectionWizard;
    KelNum<unsigned short> fDeck { 0 };

private:
    friend struct KelPropertySheetWaiters;
    void watch(KelProjElSelectMgr& manager);
    void unwatch();
    void selectionProbe(KelProbeObject*);

    KelProjElSelectMgr* fWatched { nullptr };
    bool fConnected { false };
};
