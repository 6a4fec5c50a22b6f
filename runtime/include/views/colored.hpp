// KelColorEditor, the editor of a colour view's bridge: it watches the red,
// green and blue members of the colour object it edits and hands the
// colour to its view whenever one of them changes.
#pragma once

#include <colorobj.hpp>
#include <edit.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

class KelColorEditor : public KelEditor {
public:
    KelColorEditor();
    // The editor base; the copy looks its component indexes up itself and
    // has placed no probes.
    KelColorEditor(const KelColorEditor& other);
    // The editor base; the target's probes and indexes stay its own.
    KelColorEditor& operator=(const KelColorEditor& other);
    // Takes its component probes off the object it placed them on.
    ~KelColorEditor() override;

    KEL_GET_SDO(KelColorEditor)
    KEL_SET_EQUALTO(KelColorEditor)

    // An object becomes the current value (the component probes move to
    // it); a colour object is shown by the view. Nothing while the view
    // itself is sending.
    void sendToInteractor(const KelData& value) override;
    void insertProbe(bool withValueProbe) override;
    void removeProbe(bool withValueProbe) override;

    // The component probes' callbacks; `changed` is the component's
    // KelNum<int>, taken as the probe list passes it.
    void redChanged(KelProbeObject* changed);
    void greenChanged(KelProbeObject* changed);
    void blueChanged(KelProbeObject* changed);

    // The colour object the current value holds; null for any other.
    KelColorObject* currentColor() const;
    // The object the component probes are on; null while none are.
    KelColorObject* probedColor() const { return fProbedColor; }

    short fRedIndex { -1 };
    short fGreenIndex { -1 };
    short fBlueIndex { -1 };
    long fRedProbe { -1 };
    long fGreenProbe { -1 };
    long fBlueProbe { -1 };

private:
    void lookUpIndexes();
    void placeColorProbes(KelColorObject* color);
    void takeColorProbesOff();
    void showCurrentColor();

    // Held until the probes come off: the edited value may let it go.
    KelRef<KelColorObject> fProbedColor;
};
