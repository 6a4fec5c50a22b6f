// The documents' side of the MDI window list, which lies below them: how a
// window on a document is named and titled and told to the document, and
// the multi-document framework's answer when such a window closes. Filled
// as the library loads.
#include <docframe.hpp>
#include <mli.hpp>

namespace {

KelDoc* documentOf(KelObject* object)
{
    return dynamic_cast<KelDoc*>(object);
}

bool isDocument(KelObject* object)
{
    return documentOf(object) != nullptr;
}

KelAtom defaultView(KelObject* object)
{
    KelDoc* doc = documentOf(object);
    return doc ? doc->getDefaultView() : KelAtom();
}

KelString nextTitle(KelObject* object)
{
    KelDoc* doc = documentOf(object);
    return doc ? doc->getNextTitle() : KelString();
}

void addDialog(KelObject* object, KelDialog* dialog)
{
    if (KelDoc* doc = documentOf(object))
        doc->addDialog(dialog);
}

void dialogClosed(KelObject* object, KelDialog* dialog)
{
    if (KelDoc* doc = documentOf(object))
        doc->dialogClosed(dialog);
}

// Only a multi-document framework keeps a window open.
bool childMDIViewClosing(KelObject* object, bool& mayClose)
{
    auto* framework = dynamic_cast<KelMultiDocFrame*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
    if (!framework)
        return false;
    mayClose = framework->childMDIViewClosing(object);
    return true;
}

[[maybe_unused]] const bool kLinked = [] {
    KelMDIDocumentLinks& links = kelMDIDocumentLinks();
    links.isDocument = &isDocument;
    links.defaultView = &defaultView;
    links.nextTitle = &nextTitle;
    links.addDialog = &addDialog;
    links.dialogClosed = &dialogClosed;
    links.childMDIViewClosing = &childMDIViewClosing;
    return true;
}();

} // namespace
