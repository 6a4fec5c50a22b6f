// The builder's reference handles: one complete KelRef<T> instance for each
// of its classes and enumerations, compiled once in the library
// (refinstances.cpp) and exported from it, so that the plug-ins and the
// launcher share the library's handles. The lists are in class-name order; a
// class joins its list, and the list of forced classes, when it joins the
// library.
#pragma once

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "classes/pseudoadp.hpp"
#include "codegen/activex.hpp"
#include "connections/controlel.hpp"
#include "connections/convdlg.hpp"
#include "connections/mapdesc.hpp"
#include "connections/mapping.hpp"
#include "design/cntrlpal.hpp"
#include "design/galdraw.hpp"
#include "design/galledit.hpp"
#include "design/gallery.hpp"
#include "design/galltab.hpp"
#include "design/layouttl.hpp"
#include "design/pictedit.hpp"
#include "design/tabItem.hpp"
#include "design/tabarr.hpp"
#include "design/viewgen.hpp"
#include "design/viewpict.hpp"
#include "frame/bldframe.hpp"
#include "frame/bldinfo.hpp"
#include "frame/bldtools.hpp"
#include "frame/deskmgr.hpp"
#include "frame/textval.hpp"
#include "frame/toolmgr.hpp"
#include "glue/bldenums.hpp"
#include "project/project.hpp"
#include "project/projectadp.hpp"
#include "project/projel.hpp"
#include "project/selectmgr.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"
#include "window/fileview.hpp"
#include "window/projview.hpp"
#include "window/propobj.hpp"
#include "window/psheet.hpp"
#include "window/respick.hpp"
#include "window/restab.hpp"
#include "window/styleel.hpp"
#include "window/styletl.hpp"
#include "window/stylevw.hpp"
#include "window/tdraw.hpp"
#include "window/typemgr.hpp"
#include "window/typeview.hpp"
#include "window/viewview.hpp"
#include "wizards/wizard.hpp"

#include <kelref.hpp>

// The handles of the enumerations, which count nothing.
#define KEL_BUILDER_ENUM_REF_CLASSES(X)                                                           \
    X(KelEnumT<KelConvertDialogType>)                                                             \
    X(KelEnumT<KelDataFilter>)                                                                    \
    X(KelEnumT<KelDialogFilter>)                                                                  \
    X(KelEnumT<KelFunctionFilter>)                                                                \
    X(KelEnumT<KelPluginType>)                                                                    \
    X(KelEnumT<KelTypeFilter>)                                                                    \
    X(KelEnumT<kelValueTypes>)

// The registered classes, which the library forcer creates, in the order of
// their names compared without regard to case.
#define KEL_BUILDER_FORCED_CLASSES(X)                                                             \
    X(KelActiveXDescriptor)                                                                       \
    X(KelActiveXDrawRow)                                                                          \
    X(KelAdapter)                                                                                 \
    X(KelBitmapEl)                                                                                \
    X(KelBitmapPicker)                                                                            \
    X(KelBitmaps)                                                                                 \
    X(KelBuilderAbout)                                                                            \
    X(KelBuilderFramework)                                                                        \
    X(KelBuilderInfo)                                                                             \
    X(KelClassEl)                                                                                 \
    X(KelClassViewPictureMgr)                                                                     \
    X(KelColorEl)                                                                                 \
    X(KelColorElView)                                                                             \
    X(KelColorSeqEl)                                                                              \
    X(KelColorSeqPropertyObject)                                                                  \
    X(KelColorSeqs)                                                                               \
    X(KelComClassEl)                                                                              \
    X(KelControlDescriptor)                                                                       \
    X(KelControlDescriptorBuilder)                                                                \
    X(KelControlEl)                                                                               \
    X(KelControlPal)                                                                              \
    X(KelControlPaletteTool)                                                                      \
    X(KelConvertDialog)                                                                           \
    X(KelCPPEl)                                                                                   \
    X(KelCPPFileListEl)                                                                           \
    X(KelCursorEl)                                                                                \
    X(KelCursorPicker)                                                                            \
    X(KelCursors)                                                                                 \
    X(KelCustomizeTool)                                                                           \
    X(KelDeleteTool)                                                                              \
    X(KelDependencyAdp)                                                                           \
    X(KelDependencyEl)                                                                            \
    X(KelDependencyTool)                                                                          \
    X(KelDesktopMgr)                                                                              \
    X(KelDialogControl)                                                                           \
    X(KelDLLMgr)                                                                                  \
    X(KelEnumEl)                                                                                  \
    X(KelEnums)                                                                                   \
    X(KelFieldEl)                                                                                 \
    X(KelFileEl)                                                                                  \
    X(KelFileListEl)                                                                              \
    X(KelFilePropertyObject)                                                                      \
    X(KelFileTreeAdp)                                                                             \
    X(KelFileView)                                                                                \
    X(KelFontEl)                                                                                  \
    X(KelFontPicker)                                                                              \
    X(KelFonts)                                                                                   \
    X(KelFunctionEl)                                                                              \
    X(KelGalleryDrawRow)                                                                          \
    X(KelGalleryEditor)                                                                           \
    X(KelGalleryTabArray)                                                                         \
    X(KelGalleryTool)                                                                             \
    X(KelGenerateDefaultView)                                                                     \
    X(KelHPPEl)                                                                                   \
    X(KelHPPFileListEl)                                                                           \
    X(KelIconEl)                                                                                  \
    X(KelIconPicker)                                                                              \
    X(KelIcons)                                                                                   \
    X(KelImageListEl)                                                                             \
    X(KelImageLists)                                                                              \
    X(KelImportActiveX)                                                                           \
    X(KelIndoctrinatorTool)                                                                       \
    X(KelLayoutTool)                                                                              \
    X(KelMakeFileEl)                                                                              \
    X(KelMapperDescriptor)                                                                        \
    X(KelMapperEl)                                                                                \
    X(KelMemberEl)                                                                                \
    X(KelMemoEditor)                                                                              \
    X(KelMetaFile)                                                                                \
    X(KelNewDrawRow)                                                                              \
    X(KelPicker)                                                                                  \
    X(KelPictureEditor)                                                                           \
    X(KelProject)                                                                                 \
    X(KelProjectElement)                                                                          \
    X(KelProjectInfoAdp)                                                                          \
    X(KelProjectListener)                                                                         \
    X(KelProjectView)                                                                             \
    X(KelProjElClient)                                                                            \
    X(KelProjElList)                                                                              \
    X(KelProjElSelectMgr)                                                                         \
    X(KelProjViewEl)                                                                              \
    X(KelProjViewTreeAdp)                                                                         \
    X(KelPropertyAdp)                                                                             \
    X(KelPropertySheetTool)                                                                       \
    X(KelPseudoAdp)                                                                               \
    X(KelReapplyStyle)                                                                        \
    X(KelResourceEl)                                                                              \
    X(KelResourceElMgr)                                                                           \
    X(KelResourceFilePropertyObject)                                                              \
    X(KelResources)                                                                               \
    X(KelResourcesInfoAdp)                                                                        \
    X(KelResourcesTreeAdp)                                                                        \
    X(KelResourcesView)                                                                           \
    X(KelResSeqEl)                                                                                \
    X(KelResSeqPicker)                                                                            \
    X(KelResSeqs)                                                                                 \
    X(KelSeqPropertyObject)                                                                       \
    X(KelStringEl)                                                                                \
    X(KelStringSeqEl)                                                                             \
    X(KelStringSeqPropertyObject)                                                                 \
    X(KelStringSeqs)                                                                              \
    X(KelStyleEl)                                                                             \
    X(KelStyleTool)                                                                           \
    X(KelStylesInfoAdp)                                                                       \
    X(KelStylesTreeAdp)                                                                       \
    X(KelStylesView)                                                                          \
    X(KelSubprojectWizard)                                                                        \
    X(KelSystemTypesView)                                                                         \
    X(KelTab)                                                                                     \
    X(KelTabItem)                                                                                 \
    X(KelTemplateEditRowDraw)                                                                     \
    X(KelTemplateWizard)                                                                          \
    X(KelTextValue)                                                                               \
    X(KelToolbar)                                                                                 \
    X(KelToolbarMgr)                                                                              \
    X(KelToolCategory)                                                                            \
    X(KelToolMgr)                                                                                 \
    X(KelTypeConnectionEl)                                                                        \
    X(KelTypeDescriptor)                                                                          \
    X(KelTypeElementEl)                                                                           \
    X(KelTypeElementListEl)                                                                       \
    X(KelTypeMgr)                                                                                 \
    X(KelTypePropertyObject)                                                                  \
    X(KelTypePropertyView)                                                                    \
    X(KelTypeTreeAdp)                                                                             \
    X(KelTypesDrawRow)                                                                            \
    X(KelTypesInfoAdp)                                                                            \
    X(KelTypesView)                                                                               \
    X(KelViewPicture)                                                                             \
    X(KelViewPictureList)                                                                         \
    X(KelViewsView)                                                                               \
    X(KelVirtualConnectionEl)

// The classes whose handles keep their targets alive: the registered classes
// and the pseudo object, which registers none of its own.
#define KEL_BUILDER_CLASS_REF_CLASSES(X) KEL_BUILDER_FORCED_CLASSES(X)

// Joins both lists into the one that the declarations and the definitions of the handles expand,
// enumerations first, classes after. X is applied to each entry with nothing between the results,
// so the macro passed in must supply its own terminator. An entry has to be a single macro
// argument: KelEnumT<KelDataFilter> is one, but a template with a comma between its arguments
// would be split in two and fail to expand. A new class goes into one of the two lists above, not
// here, and only once, because a name listed twice would have its handle instance written out
// twice.
#define KEL_BUILDER_REF_CLASSES(X)                                                                \
    KEL_BUILDER_ENUM_REF_CLASSES(X)                                                               \
    KEL_BUILDER_CLASS_REF_CLASSES(X)

// Declares the handle instances to whoever includes this header, while refinstances.cpp expands
// the same list with the implementing macro, so a declaration and its definition cannot drift
// apart. The expansion stands after the element headers and kelref.hpp because it names their
// classes and uses the handle's macros. Adding a list entry without including the header of its
// class therefore breaks here, at compile time. The line has no semicolon of its own, since the
// macro passed in has to produce complete declarations.
KEL_BUILDER_REF_CLASSES(KEL_DECLARE_REF_INSTANCE)
