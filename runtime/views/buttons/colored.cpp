// The colour editor: the three component probes on the edited colour
// object, kept on the object they were placed on and moved with the
// current value, and the colour handed to the swatch at every change.
#include <colored.hpp>

#include <colorvw.hpp>
#include <viewsregister.hpp>

#include <metaobj.hpp>
#include <nslist.hpp>

namespace {

constexpr unsigned short kComponentProbeFlags = 0x400;

// The cast keeps the low eight bits and does not clamp: 255 stays 255, while 300 becomes 44.
unsigned char channel(const KelNum<int>& component)
{
    return static_cast<unsigned char>(static_cast<int>(component));
}

} // namespace

KelColorEditor::KelColorEditor()
{
    lookUpIndexes();
}

// The other editor's probe numbers and probed object are not copied, since those probes call back
// to the other editor and are its own to remove.
KelColorEditor::KelColorEditor(const KelColorEditor& other) : KelEditor(other)
{
    lookUpIndexes();
}

KelColorEditor& KelColorEditor::operator=(const KelColorEditor& other)
{
    KelEditor::operator=(other);
    return *this;
}

// The probes were placed with this editor as their client, so they have to come off the colour
// before the editor is gone.
KelColorEditor::~KelColorEditor()
{
    KelProbeClientActiveGuard guard(true);
    takeColorProbesOff();
}

void KelColorEditor::lookUpIndexes()
{
    KelMetaObject* meta = kelClassMetaObject<KelColorObject>();
    // Without a meta object the indexes keep the values they had. A negative one is turned away
    // later by placeColorProbes.
    if (!meta)
        return;
    fRedIndex = static_cast<short>(meta->getFieldIndex(KelAtom("red")));
    fGreenIndex = static_cast<short>(meta->getFieldIndex(KelAtom("green")));
    fBlueIndex = static_cast<short>(meta->getFieldIndex(KelAtom("blue")));
}

KelColorObject* KelColorEditor::currentColor() const
{
    // Gives null when the edited value holds no object or one that is not a colour, so callers
    // have to test the result.
    return dynamic_cast<KelColorObject*>(static_cast<KelProbeObject*>(fEditedValue));
}

void KelColorEditor::sendToInteractor(const KelData& value)
{
    // While the view is sending, nothing changes here: not the edited value, the probes or the
    // swatch. The component callbacks pass through this test too.
    if (view && view->isSending())
        return;
    // A value without an object leaves the former one in place. The new one has to be stored
    // before currentColor() reads it below.
    if (static_cast<KelProbeObject*>(value))
        fEditedValue = value;
    // Probes placed on another object follow the value to its new one.
    KelColorObject* color = currentColor();
    // With nothing probed yet this is skipped, as the first placing belongs to insertProbe. Going
    // from colour A to colour B, the three probes leave A, go on B, and fProbedColor becomes B.
    if (fProbedColor && fProbedColor != color) {
        KelProbeClientActiveGuard guard(true);
        takeColorProbesOff();
        placeColorProbes(color);
    }
    showCurrentColor();
}

void KelColorEditor::showCurrentColor()
{
    KelColorObject* color = currentColor();
    auto* swatch = dynamic_cast<KelColorView*>(view ? view->getInteractor() : nullptr);
    if (!color || !swatch)
        return;
    swatch->setColor(channel(color->red), channel(color->green), channel(color->blue));
}

// Hands on the object already being edited, so the probes stay where they are and the swatch gets
// all three components read anew.
void KelColorEditor::redChanged(KelProbeObject*)
{
    sendToInteractor(fEditedValue);
}

void KelColorEditor::greenChanged(KelProbeObject*)
{
    sendToInteractor(fEditedValue);
}

void KelColorEditor::blueChanged(KelProbeObject*)
{
    sendToInteractor(fEditedValue);
}

void KelColorEditor::insertProbe(bool withValueProbe)
{
    KelProbeClientActiveGuard guard(true);
    KelEditor::insertProbe(withValueProbe);
    if (!fProbingAllowed)
        return;
    // Placed twice, a probe would stay behind on the object.
    takeColorProbesOff();
    placeColorProbes(currentColor());
}

void KelColorEditor::removeProbe(bool withValueProbe)
{
    KelProbeClientActiveGuard guard(true);
    KelEditor::removeProbe(withValueProbe);
    if (!fProbingAllowed)
        return;
    takeColorProbesOff();
}

void KelColorEditor::placeColorProbes(KelColorObject* color)
{
    // The indexes and members are all tested before the first addProbe, so a colour lacking one
    // component gets no probe at all.
    if (!color || fRedIndex < 0 || fGreenIndex < 0 || fBlueIndex < 0)
        return;
    KelProbeObject* red = color->getMemberFromIndex(fRedIndex);
    KelProbeObject* green = color->getMemberFromIndex(fGreenIndex);
    KelProbeObject* blue = color->getMemberFromIndex(fBlueIndex);
    if (!red || !green || !blue)
        return;
    fRedProbe = red->addProbe(static_cast<KelProbeCallback>(&KelColorEditor::redChanged), this, kComponentProbeFlags);
    fGreenProbe =
        green->addProbe(static_cast<KelProbeCallback>(&KelColorEditor::greenChanged), this, kComponentProbeFlags);
    fBlueProbe = blue->addProbe(static_cast<KelProbeCallback>(&KelColorEditor::blueChanged), this, kComponentProbeFlags);
    fProbedColor = color;
}

// Only the probes this editor placed, from the object it placed them on.
void KelColorEditor::takeColorProbesOff()
{
    KelColorObject* color = fProbedColor;
    // The red probe's number stands for all three, because placeColorProbes never sets one without
    // going on to the others.
    if (color && fRedProbe >= 0) {
        if (KelProbeObject* red = color->getMemberFromIndex(fRedIndex))
            red->removeProbe(fRedProbe);
        if (KelProbeObject* green = color->getMemberFromIndex(fGreenIndex))
            green->removeProbe(fGreenProbe);
        if (KelProbeObject* blue = color->getMemberFromIndex(fBlueIndex))
            blue->removeProbe(fBlueProbe);
    }
    // Cleared so that a second call, such as the destructor's after removeProbe, finds nothing to
    // take off.
    fRedProbe = fGreenProbe = fBlueProbe = -1;
    fProbedColor = nullptr;
}

KEL_GLUE_WITHOUT_MEMBERS(KelColorEditor, KelEditor, KEL_VIEWS)
