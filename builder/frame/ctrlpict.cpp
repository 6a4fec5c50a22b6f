// The control pictures of the gallery and the palette: one picture for each
// control descriptor, either its image of the image list or the control
// itself drawn into an enhanced metafile.
#include "frame/bldframe.hpp"

#include "design/cntrlpal.hpp"

#include <message.hpp>
#include <metaobj.hpp>
#include <style.hpp>
#include <view.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>

#include <string_view>

namespace {

struct NominalSize {
    long fWidth;
    long fHeight;
};

// The size a control class is drawn at; a class the table does not know (a
// plug-in's control, say) is drawn at the size of a text field.
NominalSize nominalSize(std::string_view name)
{
    static const struct {
        std::initializer_list<std::string_view> fClasses;
        NominalSize fSize;
    } sizes[] = {
        { { "KelDockViewManager", "KelJavaWrapperView", "KelWrapper", "KelDeck", "KelTreeCtrl", "KelJavaTextAreaView",
            "KelMLI", "KelListCtrl", "KelObjectList", "KelOwnerDrawListbox", "KelJavaListBoxView", "KelListbox",
            "KelColorView", "KelMenuBoxSeq", "KelCheckMenuView", "KelMenuRegValue", "KelObjectButtonMenuView",
            "KelBMPView", "KelIconView", "KelObjectView" },
          { 124, 256 } },
        { { "KelValueButton", "KelJavaRadioView", "KelJavaCheckBoxView", "KelCheckboxView" }, { 72, 18 } },
        { { "KelJavaScrollView", "KelScrollView" }, { 16, 196 } },
        { { "KelJavaComboBoxView", "KelCombobox", "KelJavaTempbarView", "KelTempBar", "KelProgressCtrl" },
          { 178, 21 } },
        { { "KelTextEditorView", "KelJavaTextDisplayView", "KelJavaTextFieldView", "KelStringType" }, { 178, 23 } },
        { { "KelJavaBitmapValueView", "KelJavaBitmapToggleView", "KelObjectButton", "KelJavaBitmapButtonView",
            "KelFunctionButton", "KelJavaButtonView", "KelBitmapToggle", "KelBitmapValue" },
          { 85, 23 } },
        { { "KelTabCtrl", "KelObjectTabControl" }, { 164, 136 } },
        { { "KelSliderCtrl" }, { 178, 36 } },
        { { "KelSpinButtonCtrl", "KelJavaSpinCtrlView" }, { 20, 20 } },
    };
    for (const auto& row : sizes)
        for (std::string_view known : row.fClasses)
            if (known == name)
                return row.fSize;
    return { 178, 23 };
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

void KelBuilderFramework::loadControlPictureFile()
{
    createControlViewList();
}

void KelBuilderFramework::createControlViewList()
{
    auto* list = new KelViewPictureList(KelAtom(kelControlClassPictures));
    fViewManager.removeClass(KelAtom(kelControlClassPictures), true);
    KelView::metaFileDraw(true);
    for (KelObjectDataArray* descriptors : fControlDescriptorLists) {
        if (!descriptors)
            continue;
        for (long i = 0; i < descriptors->length(); ++i) {
            auto* descriptor
                = dynamic_cast<KelControlDescriptor*>(static_cast<KelProbeObject*>(descriptors->getElementPtr(i)));
            if (!descriptor)
                continue;
            const KelAtom name(static_cast<const char*>(descriptor->fPrettyName));
            KelViewPicture* picture;
            if (descriptor->fUseImageId) {
                KelPictureUnion image {};
                image.fImageId = descriptor->fImageIndex;
                picture = new KelViewPicture(name, image, kelSystemImagePicture);
            } else {
                picture = generateControlMetaFile(descriptor);
            }
            if (picture)
                list->addView(name, picture);
        }
    }
    fViewManager.addClass(KelAtom(kelControlClassPictures), list);
    KelView::metaFileDraw(false);
    saveOutControlPictureFile();
}

KelViewPicture* KelBuilderFramework::generateControlMetaFile(KelControlDescriptor* d)
{
    const int type = d->fControlType;
    if (type != 0 && type != 3)
        return nullptr;
    const KelAtom className = d->fName.getAtom();
    const NominalSize size = nominalSize(className.str());
    KelProbeObject* made = KelMetaObject::createFromName(className, nullptr);
    auto* created = dynamic_cast<KelView*>(made);
    if (!created) {
        if (auto* object = dynamic_cast<KelObject*>(made)) {
            KelRef<KelObject> last(object);
        } else {
            delete made;
        }
        return nullptr;
    }
    KelRef<KelView> view(created);
    view->setStyle(KelStyle::getStyleByName(KelAtom("System")));
    view->setBoundsValue(KelRect());
    const KelRect bounds = view->getBounds();

    HDC screen = GetDC(nullptr);
    HDC dc = CreateEnhMetaFile(screen, nullptr, nullptr, "Control");
    ReleaseDC(nullptr, screen);
    if (!dc)
        return nullptr;
    view->setHDC(dc);
    view->draw(bounds);
    view->setHDC(nullptr);
    HENHMETAFILE drawn = CloseEnhMetaFile(dc);
    const KelAtom name(static_cast<const char*>(d->fPrettyName));
    KelPictureUnion picture {};
    picture.fMetaFile = new KelMetaFile(drawn, size.fWidth - bounds.left, size.fHeight - bounds.top, name);
    return new KelViewPicture(name, picture, kelMetaFilePicture);
}

void KelBuilderFramework::generateControlListViews()
{
    if (MessageBox(nullptr, static_cast<const char*>(messageText(10016)), static_cast<const char*>(messageText(10017)),
                   MB_ICONEXCLAMATION | MB_YESNO)
        == IDYES)
        createControlViewList();
}

void KelBuilderFramework::saveOutControlPictureFile() { }
