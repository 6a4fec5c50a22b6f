// The atom editor: atoms to the view as text, text from the view as atoms.
#include <atomed.hpp>

#include <viewsregister.hpp>

#include <atom.hpp>
#include <keldebug.hpp>
#include <string.hpp>

namespace {

// An atom keeps at most 255 characters; a longer text keeps 253.
constexpr int kLongestAtom = 255;
constexpr int kKeptOfLonger = 253;

} // namespace

KelAtomEditor& KelAtomEditor::operator=(const KelAtomEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelEditor::operator=(other);
    return *this;
}

KelAtomEditor::~KelAtomEditor() = default;

void KelAtomEditor::receiveFromInteractor(KelData& value)
{
    KelString text(value);
    if (text.length() > kLongestAtom)
        text = text.left(kKeptOfLonger);
    KelData atom(KelAtom(text.isNull() ? "" : static_cast<const char*>(text)));
    KelEditor::receiveFromInteractor(atom);
}

KelData KelAtomEditor::getData()
{
    return KelData(KEL_NIL_ATOM);
}

void KelAtomEditor::sendToInteractor(const KelData& value)
{
    KEL_ASSERT_MSG(value.getType() == kelAtomType, "value.getType() == kelAtomType");
    KelEditor::sendToInteractor(KelData(KelString(value)));
}

KEL_GLUE_WITHOUT_MEMBERS(KelAtomEditor, KelEditor, KEL_VIEWS)
