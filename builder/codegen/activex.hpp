// The import of registered ActiveX controls. KelImportActiveX scans the
// registry for controls, lists them (one KelActiveXDescriptor each, with its
// toolbox picture in the tool's image list) in the "Import ActiveX" dialog,
// and turns the types of the chosen control's type library into project
// classes. KelActiveXDrawRow draws the dialog's rows; KelComClassEl is a
// project element that stands for one described COM class.
#pragma once

#include "project/projel.hpp"

#include <array.hpp>
#include <hookslot.hpp>
#include <icon.hpp>
#include <owrdrow.hpp>
#include <tool.hpp>
#include <typedarray.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/afx_string.hpp>
#include <platform/oleobjects.hpp>
#include <platform/registry.hpp>

class KelDragDropData;

class KelActiveXDescriptor : public KelObject {
public:
    KelActiveXDescriptor();
    // The identifiers are texts in braces, as the registry holds them; one
    // that does not read as an identifier stays the null one.
    KelActiveXDescriptor(const KelString& name, const KelString& classId, const KelString& typeLibId,
                         CImageList* images, long imageIndex, long majorVersion, long minorVersion);
    // The name and the class identifier, as text and as GUID.
    KelActiveXDescriptor(const KelActiveXDescriptor& other);
    ~KelActiveXDescriptor() override;
    KelActiveXDescriptor& operator=(const KelActiveXDescriptor& other);

    KEL_GET_SDO(KelActiveXDescriptor)
    KEL_SET_EQUALTO(KelActiveXDescriptor)

    // --- published fields, in this order
    KelRef<KelIcon> fIcon;
    KelString fName;
    KelString fGUID;

    // Not owned: the image list of the tool that made the descriptor.
    CImageList* fImageList { nullptr };
    // The toolbox picture's index in fImageList; -1 without one.
    long fImageIndex { -1 };
    CLSID fClassId {};
    GUID fTypeLibId {};
    long fMajorVersion { 0 };
    long fMinorVersion { 0 };
};

class KelImportActiveX : public KelTaskTool {
public:
    KelImportActiveX();
    // A copy lists nothing until it scans: the listed descriptors draw
    // from the image list of the tool that made them.
    KelImportActiveX(const KelImportActiveX& other);
    ~KelImportActiveX() override;
    KelImportActiveX& operator=(const KelImportActiveX& other);

    KEL_GET_SDO(KelImportActiveX)
    KEL_SET_EQUALTO(KelImportActiveX)

    // Lists the registered controls, then shows the dialog.
    void activateAction() override;
    // Makes one project class per type of the selected control's library.
    void import();

    // The scan alone: fControlList holds the controls, sorted by name.
    void scan();
    // The image index of the class's toolbox picture, or -1.
    long addToImageList(HKEY classKey);
    void convert(ITypeLib* library);
    void convert(ITypeLib* library, ITypeInfo* info, unsigned index);
    // The text, kept in one buffer that the next call overwrites.
    static CString& bstrToCString(BSTR text);

    CImageList& imageList() { return fImageList; }

    // --- published field
    KelArray<KelActiveXDescriptor> fControlList;

private:
    CImageList fImageList;
};

class KelComClassEl : public KelProjectElement {
public:
    KelComClassEl();
    // Named after the descriptor, numbered "Name (#2)", "Name (#3)"... past
    // the project's types of that name.
    explicit KelComClassEl(const KelRef<KelActiveXDescriptor>& descriptor);
    KelComClassEl(const KelComClassEl& other);
    ~KelComClassEl() override;
    KelComClassEl& operator=(const KelComClassEl& other);

    KEL_GET_SDO(KelComClassEl)
    KEL_SET_EQUALTO(KelComClassEl)

    using KelProjectElement::createProjectElement;
    using KelProjectElement::getProperties;
    using KelProjectElement::setProperty;
    // A "Class" is made by the project view in front; anything else is not.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* element, bool flag) override;
    ProjectKind getKind() override { return kelComClassKind; }
    KelAtom getDefaultName(const KelString& prefix) override;
    bool setProperty(const KelAtom&, KelData&) override { return true; }
    bool mightAcceptDrop(KelDragDropData& dragData) override;

    KelRef<KelActiveXDescriptor> fDescriptor;

    // How the project view in front makes an element; the project window
    // installs it. The default makes none.
    using ProjectViewCreate = KelRef<KelProjectElement> (*)(KelProjectElement* element, bool flag);
    static KelHookSlot<ProjectViewCreate> fCreateInProjectViewFunc;
};

class KelActiveXDrawRow : public KelOwnerDrawRow {
public:
    KelActiveXDrawRow() = default;
    KelActiveXDrawRow(const KelActiveXDrawRow& other);
    ~KelActiveXDrawRow() override;
    KelActiveXDrawRow& operator=(const KelActiveXDrawRow& other);

    KEL_GET_SDO(KelActiveXDrawRow)
    KEL_SET_EQUALTO(KelActiveXDrawRow)

    using KelOwnerDrawRow::drawRow;
    void drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect) override;
    void drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected) override;
    void getSize(KelRef<KelObject>& object, KelPoint& size) override;
    int fixedSize() override { return 1; }

    // The height of a row for a text of that height.
    static long rowHeight(long textHeight);

    // The row last drawn selected.
    CRect fSelectRect;
    KelActiveXDescriptor* fSelected { nullptr };

private:
    void drawName(CDC* dc, KelActiveXDescriptor* descriptor, const CRect& rect, long textHeight);
    void drawImage(CDC* dc, KelActiveXDescriptor* descriptor, const CRect& rect);
};
