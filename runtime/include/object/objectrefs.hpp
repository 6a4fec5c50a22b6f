// The object library's reference handles: one complete KelRef<T> instance for
// each of its classes, compiled once in the library (refinstances.cpp) and
// exported from it, so that the other libraries and the generated programs
// share the library's handles. The lists are in class-name order; a class
// joins its list when it joins the library. They only name the classes: a
// unit that expands them includes the classes' headers (the library's own
// units, objectclasses.hpp).
#pragma once

// The enumerated value classes, whose handles count nothing.
#define KEL_OBJECT_ENUM_REF_CLASSES(X)                                                            \
    X(KelEnumT<KelArrayViewDataRep>)                                                              \
    X(KelEnumT<KelColJustification>)                                                              \
    X(KelEnumT<KelColSortStates>)                                                                 \
    X(KelEnumT<KelDialogReason>)                                                                  \
    X(KelEnumT<KelListViewStyle>)                                                                 \
    X(KelEnumT<KelOQLParseNodeType>)                                                              \
    X(KelEnumT<KelSelectionType>)

// The classes of the object layer, whose handles keep their targets alive.
#define KEL_OBJECT_CLASS_REF_CLASSES(X)                                                           \
    X(KelAboutBox)                                                                                \
    X(KelAccelPropertyObject)                                                                     \
    X(KelArraySurrogate)                                                                          \
    X(KelArrayViewInfo)                                                                           \
    X(KelAtomToStr)                                                                               \
    X(KelBaseArray)                                                                               \
    X(KelBitmap)                                                                                  \
    X(KelBitmapPropertyObject)                                                                    \
    X(KelClient)                                                                                  \
    X(KelClientMessageBox)                                                                        \
    X(KelCloseTool)                                                                               \
    X(KelColorObject)                                                                             \
    X(KelColumnInfo)                                                                              \
    X(KelColumnInfoList)                                                                          \
    X(KelColumnPropObj)                                                                           \
    X(KelComObject)                                                                               \
    X(KelCopyTool)                                                                                \
    X(KelCurrency)                                                                                \
    X(KelCursor)                                                                                  \
    X(KelCursorPropertyObject)                                                                    \
    X(KelCutTool)                                                                                 \
    X(KelDBAtomField)                                                                             \
    X(KelDBBind)                                                                                  \
    X(KelDBBitmapField)                                                                           \
    X(KelDBBooleanField)                                                                          \
    X(KelDBCharField)                                                                             \
    X(KelDBClassInfo)                                                                             \
    X(KelDBCurrencyField)                                                                         \
    X(KelDBDataMgr)                                                                               \
    X(KelDBDateTimeField)                                                                         \
    X(KelDBDoubleField)                                                                           \
    X(KelDBEnumField)                                                                             \
    X(KelDBField)                                                                                 \
    X(KelDBFieldInfo)                                                                             \
    X(KelDBFloatField)                                                                            \
    X(KelDBIntField)                                                                              \
    X(KelDBLongField)                                                                             \
    X(KelDBNavigator)                                                                             \
    X(KelDBObjectField)                                                                           \
    X(KelDBRecord)                                                                                \
    X(KelDBSchema)                                                                                \
    X(KelDBSchemaInfo)                                                                            \
    X(KelDBSchemaMgr)                                                                             \
    X(KelDBShortField)                                                                            \
    X(KelDBStringField)                                                                           \
    X(KelDBUCharField)                                                                            \
    X(KelDBUIntField)                                                                             \
    X(KelDBULongField)                                                                            \
    X(KelDBUShortField)                                                                           \
    X(KelDataElement)                                                                             \
    X(KelDataQueryHandler)                                                                        \
    X(KelDataSource)                                                                              \
    X(KelDateTime)                                                                                \
    X(KelDateTimeSpan)                                                                            \
    X(KelDialog)                                                                                  \
    X(KelDialogArg)                                                                               \
    X(KelDragDropData)                                                                            \
    X(KelEditArgInfo)                                                                             \
    X(KelEditArgPropertyObject)                                                                   \
    X(KelEditor)                                                                                  \
    X(KelEnumToOffset)                                                                            \
    X(KelExitTool)                                                                                \
    X(KelExpressionMapper)                                                                        \
    X(KelExpressionParser)                                                                        \
    X(KelExpressionPropertyObject)                                                                \
    X(KelFieldElement)                                                                            \
    X(KelFileInfo)                                                                                \
    X(KelFont)                                                                                    \
    X(KelFontInfo)                                                                                \
    X(KelFramework)                                                                               \
    X(KelFunctionElement)                                                                         \
    X(KelIcon)                                                                                    \
    X(KelIconPropertyObject)                                                                      \
    X(KelInspectTool)                                                                             \
    X(KelInteractor)                                                                              \
    X(KelInvalidMapper)                                                                           \
    X(KelJColorControl)                                                                           \
    X(KelJColorWell)                                                                              \
    X(KelJavaObject)                                                                              \
    X(KelListMgr)                                                                                 \
    X(KelLocalClient)                                                                             \
    X(KelMapArgFuncElement)                                                                       \
    X(KelMapArrayToObject)                                                                        \
    X(KelMapElement)                                                                              \
    X(KelMapElementList)                                                                          \
    X(KelMapFieldToField)                                                                         \
    X(KelMapMultiArgFunction)                                                                     \
    X(KelMapNumToBool)                                                                            \
    X(KelMapNumToNum)                                                                             \
    X(KelMapNumToStr)                                                                             \
    X(KelMapNumericToArrayFuncAndView)                                                            \
    X(KelMapObjectToFunction)                                                                     \
    X(KelMapProbeToFunc)                                                                          \
    X(KelMapSimpNumToNum)                                                                         \
    X(KelMapStringToBoolean)                                                                      \
    X(KelMessage)                                                                                 \
    X(KelMultiArgMapPropertyObject)                                                               \
    X(KelMultiColumnListMapper)                                                                   \
    X(KelNewTool)                                                                                 \
    X(KelNumToNumPropertyObject)                                                                  \
    X(KelOQLArrayNode)                                                                            \
    X(KelOQLComplexFieldNode)                                                                     \
    X(KelOQLMemberNode)                                                                           \
    X(KelOQLParseNode)                                                                            \
    X(KelOQLTagNode)                                                                              \
    X(KelOVMapEditor)                                                                             \
    X(KelObjToFncMapPropertyObject)                                                               \
    X(KelObject)                                                                                  \
    X(KelObjectDataArray)                                                                         \
    X(KelObjectMapper)                                                                            \
    X(KelObjectViewMapper)                                                                        \
    X(KelOpenTool)                                                                                \
    X(KelPasteTool)                                                                               \
    X(KelPort)                                                                                    \
    X(KelProbeToProbeMapper)                                                                      \
    X(KelProbedArrayQueryHandler)                                                                 \
    X(KelProbedQueryHandler)                                                                      \
    X(KelPropertyElement)                                                                         \
    X(KelPropertyObject)                                                                          \
    X(KelProxyObject)                                                                             \
    X(KelQueryHandler)                                                                            \
    X(KelRange)                                                                                   \
    X(KelRealRange)                                                                               \
    X(KelRedoTool)                                                                                \
    X(KelRegistryTable)                                                                           \
    X(KelRemoteClient)                                                                            \
    X(KelRemoteControl)                                                                           \
    X(KelRemoteDialog)                                                                            \
    X(KelRemoteForTypeElInfo)                                                                     \
    X(KelRemoteView)                                                                              \
    X(KelResource)                                                                                \
    X(KelResourceSeqPropertyObject)                                                               \
    X(KelSaveAsTool)                                                                              \
    X(KelSaveTool)                                                                                \
    X(KelSetQueryHandler)                                                                         \
    X(KelStatusIndicator)                                                                         \
    X(KelStatusObject)                                                                            \
    X(KelTableObject)                                                                             \
    X(KelTaskTool)                                                                                \
    X(KelTool)                                                                                    \
    X(KelToolbarObject)                                                                           \
    X(KelToolbarTool)                                                                             \
    X(KelTreeMapper)                                                                              \
    X(KelTreeNode)                                                                                \
    X(KelTypeElement)                                                                             \
    X(KelTypeElementList)                                                                         \
    X(KelUndoTool)

// Joins both lists for a unit that treats every handle alike; where counting and non-counting
// handles need different code, expand the two lists separately. X is the bare name of a macro
// taking one argument, and is applied to the enumerations first, then to the classes: passing F
// gives F(KelEnumT<KelArrayViewDataRep>) through F(KelEnumT<KelSelectionType>), then
// F(KelAboutBox) through F(KelUndoTool). Nothing is put between the entries, so X must supply its
// own semicolon or comma. A class belongs in just one of the two lists, since a second entry would
// expand X twice for it here. An entry holding a top-level comma would reach X as two arguments.
#define KEL_OBJECT_REF_CLASSES(X)                                                                 \
    KEL_OBJECT_ENUM_REF_CLASSES(X)                                                                \
    KEL_OBJECT_CLASS_REF_CLASSES(X)
