// KelBMPView, the bitmap view bound to data: it shows a bitmap field of an
// object, and, bound through an object or function editor, is a hotspot
// whose chosen mouse click runs a function binding on the object it shows.
#pragma once

#include <bmpview.hpp>
#include <fncbuttn.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>

// The click that activates a hotspot ("Mouse Activation").
enum KelMouseActivation : long {
    kelActivateNone = 0,
    kelActivateLeftClick = 1,
    kelActivateLeftDoubleClick = 2,
    kelActivateMiddleClick = 3,
    kelActivateMiddleDoubleClick = 4,
    kelActivateRightClick = 5,
    kelActivateRightDoubleClick = 6,
};

class KelBMPView : public KelBitmapView, public KelBridge {
public:
    KelBMPView();
    // The bitmap view, the bridge, the activation and the binding.
    KelBMPView(const KelBMPView& other);
    KelBMPView& operator=(const KelBMPView& other);
    ~KelBMPView() override;

    KEL_GET_SDO(KelBMPView)
    KEL_SET_EQUALTO(KelBMPView)

    KelString getPrettyName() override;
    // The chosen click runs the binding; others go to the view.
    bool mouse(KelMouseInfo& info) override;
    KelTable& getProperties(bool sheet) override;
    using KelBitmapView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelBridge* getBridge() override { return this; }

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;
    KelData getData() override { return KelData(); }
    // A bitmap value is shown; the binding follows the edited object.
    void receiveFromEditor(const KelData& value) override;

    // Bound through an object or a function editor.
    bool isHotspot() const;
    // Whether the event is the click `fActivateOn` names.
    bool matchesActivation(const KelMouseInfo& info) const;

    KelFunctionObjectEdit fObjectEdit;
    long fActivateOn { kelActivateLeftClick };
    bool fUseWaitCursor { true };
};
