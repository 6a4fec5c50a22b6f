// The numeric editor of a one-line edit control: its key filter, the value
// as text, and the text checked before the numeric editor stores it.
#include <numedtxt.hpp>

#include <strtype.hpp>
#include <viewsregister.hpp>

#include <keldebug.hpp>

#include <cctype>

KelNumericEditorTypeIn& KelNumericEditorTypeIn::operator=(const KelNumericEditorTypeIn& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelNumericEditor::operator=(other);
    return *this;
}

KelNumericEditorTypeIn::~KelNumericEditorTypeIn() = default;

short KelNumericEditorTypeIn::numericTypeInFilter(short key, short, void* editor)
{
    auto* typeIn = static_cast<KelNumericEditorTypeIn*>(editor);
    if (typeIn && typeIn->getType() == kelIntType && key == '.')
        return -1;
    if (key >= 0 && key < 256 && std::isdigit(key))
        return key;
    if (key == 8 || key == '+' || key == '-' || key == '.')
        return key;
    return -1;
}

void KelNumericEditorTypeIn::updateFromTypeDescriptor(KelTable* descriptor)
{
    KelNumericEditor::updateFromTypeDescriptor(descriptor);
    KEL_ASSERT_MSG(view, "view");
    KelInteractor* interactor = view ? view->getInteractor() : nullptr;
    // The filter's data is this editor: only an edit control calls it so.
    auto* control = dynamic_cast<KelStringType*>(interactor);
    if (control && control->state(kelSubEnableState))
        control->registerFilterFunc(numericTypeInFilter, this);
}

void KelNumericEditorTypeIn::sendToInteractor(const KelData& value)
{
    fSentText = KelString(value);
    KelNumericEditor::sendToInteractor(KelData(fSentText));
}

void KelNumericEditorTypeIn::receiveFromInteractor(KelData& value)
{
    // A copy; its number is read before it is narrowed, so that a text too
    // large for the member is clamped rather than wrapped.
    KelData checked(value);
    const KelType type = fMax.getType();
    // char and unsigned char go on as they are; the numeric editor clamps
    // them.
    if (type != kelCharType && type != kelUCharType && clampToRange(checked, type, fMin, fMax, false))
        letCorrectionThrough();
    KelNumericEditor::receiveFromInteractor(checked);
}

KEL_GLUE_WITHOUT_MEMBERS(KelNumericEditorTypeIn, KelNumericEditor, KEL_VIEWS)
