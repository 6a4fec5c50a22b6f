// The Java tree control: its root object, its own side of the tree mapping,
// and its view, the tree control stored under the Java tree's names.
#include <jtree.hpp>
#include <jtreectrl.hpp>
#include <jtreev.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Tree Control");
const KelAtom kRunTimeClass("KelTreeControl");
const KelAtom kConnection("Java Tree Control");
const KelAtom kArrayDataType("KelObjectDataArray");
const KelAtom kShowRoot("Show Root");
const KelAtom kImageListURL("Image List URL");
const KelAtom kImageWidth("Image Width");
const KelAtom kShowAlternateExpandedImage("Show Alternate Expanded Image");
const KelString kEmpty("");
constexpr int kDefaultImageWidth = 16;

// The keys of the tree control that a Java tree does not have.
const KelAtom kRemovedKeys[] = {
    KelAtom("Accelerator"),
    KelAtom("Help Context String"),
    KelAtom("Help Prompt"),
    KelAtom("Tool Tip Text"),
    KelAtom("Margin (Internal)"),
    KelAtom("Resize Horizontal"),
    KelAtom("Resize Vertical"),
    KelAtom("Selection Is Visible"),
    KelAtom("Drag Drop Properties"),
    KelAtom("Client Edge"),
    KelAtom("Window Edge"),
    KelAtom("Border"),
    KelAtom("Caption"),
    KelAtom("Grow Horizontal Scroll Bar"),
    KelAtom("Has Buttons"),
    KelAtom("Has Lines"),
    KelAtom("Lines At Root"),
    KelAtom("Never Show Select"),
    KelAtom("Select Always"),
    KelAtom("Show Selection Always"),
    KelAtom("Image List Name"),
    KelAtom("Right-Click Popup Name"),
    KelAtom("Right Click Selects"),
};

} // namespace

// --- KelJavaTree

KelJavaTree::KelJavaTree(const KelJavaTree& other) : KelJavaObject(other), fRoot(other.fRoot) { }

KelJavaTree::~KelJavaTree()
{
    disconnect(true, true);
}

KelJavaTree& KelJavaTree::operator=(const KelJavaTree& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fRoot = other.fRoot;
    return *this;
}

KEL_FNOFT_H(KelJavaTree)
KEL_FNOFT_T(KelJavaTree)
KEL_FNOFT_ET(KelJavaTree)
KEL_FNOPT_H(KelJavaTree, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaTree)
KEL_FIOFT_H(KelJavaTree)
KEL_FIOFT_V(KelJavaTree, KelRef<KelObject>, 0)
KEL_FIOFT_T(KelJavaTree)
KEL_FIOFT_E(KelJavaTree, fRoot)
KEL_FIOFT_ET(KelJavaTree)
KEL_FIOPT_H(KelJavaTree, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaTree, 0, 0)
KEL_FIOPT_T(KelJavaTree)
KEL_CTC(KelJavaTree, 0, JAVABLD)
KEL_CREATE(KelJavaTree)
KEL_GET_MO(KelJavaTree)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTree)

// --- KelJavaTreeCtrl

KelJavaTreeCtrl::KelJavaTreeCtrl(const KelJavaTreeCtrl& other) : KelJavaObject(other) { }

KelJavaTreeCtrl::~KelJavaTreeCtrl()
{
    disconnect(true, true);
}

KelJavaTreeCtrl& KelJavaTreeCtrl::operator=(const KelJavaTreeCtrl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaObject::operator=(other);
    return *this;
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaTreeCtrl, KelJavaObject, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTreeCtrl)

// --- KelJavaTreeView

KelJavaTreeView::KelJavaTreeView() : fJavaClassName(kRunTimeClass)
{
    // Without the connection the view is made unmapped; nothing to report.
    static_cast<void>(connect(kConnection));
    setInteractorName(kPrettyName);
    fImageListURL = kEmpty;
    fImageWidth = kDefaultImageWidth;
    fShowAlternateExpandedImage = false;
}

KelJavaTreeView::KelJavaTreeView(const KelJavaTreeView& other)
    : KelTreeCtrl(other), fJavaClassName(other.fJavaClassName), fImageListURL(other.fImageListURL),
      fImageWidth(other.fImageWidth), fShowAlternateExpandedImage(other.fShowAlternateExpandedImage)
{
    static_cast<void>(connect(kConnection));
    setInteractorName(kPrettyName);
}

KelJavaTreeView& KelJavaTreeView::operator=(const KelJavaTreeView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTreeCtrl::operator=(other);
    fJavaClassName = other.fJavaClassName;
    fImageListURL = other.fImageListURL;
    fImageWidth = other.fImageWidth;
    fShowAlternateExpandedImage = other.fShowAlternateExpandedImage;
    return *this;
}

KelJavaTreeView::~KelJavaTreeView()
{
    disconnect(true, true);
}

KelString KelJavaTreeView::getPrettyName()
{
    return KelTreeCtrl::getPrettyName();
}

KelTable& KelJavaTreeView::getProperties(bool full)
{
    KelTable& table = KelTreeCtrl::getProperties(full);
    if (full) {
        // A tree over an array has no single root to show or hide.
        if (getDataType() == kArrayDataType)
            table.delIfExists(kShowRoot);
    } else {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
        table.setOrDefault(kShowRoot, KelData(showsRoot()), KelData(true), false);
    }
    for (const KelAtom& key : kRemovedKeys)
        table.delIfExists(key);
    table.setOrDefault(kImageListURL, KelData(fImageListURL), KelData(kEmpty), full);
    // Always stored, also at its default: the Java side reads it unchecked.
    table.set(kImageWidth, KelData(fImageWidth));
    table.setOrDefault(kShowAlternateExpandedImage, KelData(fShowAlternateExpandedImage), KelData(false), full);
    return table;
}

void KelJavaTreeView::setProperties(KelTable& table, KelTable& table2, bool full)
{
    KelTreeCtrl::setProperties(table, table2, full);
    if (!full) {
        setInteractorName(kPrettyName);
        fConfiguredName = getInteractorName();
    }
    fImageWidth = static_cast<int>(table.getOrDefault(kImageWidth, KelData(kDefaultImageWidth)));
    fImageListURL = KelString(table.getOrDefault(kImageListURL, KelData(kEmpty)));
    fShowAlternateExpandedImage = static_cast<bool>(table.getOrDefault(kShowAlternateExpandedImage, KelData(false)));
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaTreeView, KelTreeCtrl, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTreeView)
