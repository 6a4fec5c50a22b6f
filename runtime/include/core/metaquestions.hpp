// The questions every meta-object answers, as lists in the order of their
// virtual slots. KelMetaObject and KelRTMetaObject declare their virtual
// operations from these lists, and the redirecting meta-object (a class that
// exists only as an instance of a generic container) forwards them to its
// target from the same lists: a question added to a list is declared and
// forwarded without a second line to forget.
//
// An entry is Q(KIND, REDIRECT, result, name, (parameters), (arguments)):
// - KIND: PURE, a question the base leaves to the run-time meta-object; or
//   DEFAULT, one it answers itself (mostly from the others).
// - REDIRECT: FORWARD, the redirecting meta-object asks its target the same
//   question with the same arguments and answers what the target answers;
//   OWN, it answers itself (the element type, and what depends on it); KEEP,
//   it keeps the base's answer, which asks the forwarded questions.
#pragma once

// A question's virtual declaration in the class that introduces it.
#define KEL_DECLARE_META_QUESTION(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS)                              \
    KEL_DECLARE_META_QUESTION_##KIND(RESULT, NAME, PARAMETERS)
#define KEL_DECLARE_META_QUESTION_PURE(RESULT, NAME, PARAMETERS) virtual RESULT NAME PARAMETERS = 0;
#define KEL_DECLARE_META_QUESTION_DEFAULT(RESULT, NAME, PARAMETERS) virtual RESULT NAME PARAMETERS;

// A question's override in the redirecting meta-object: every question but
// those it keeps.
#define KEL_REDIRECT_META_QUESTION(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS)                             \
    KEL_REDIRECT_META_QUESTION_##REDIRECT(RESULT, NAME, PARAMETERS)
#define KEL_REDIRECT_META_QUESTION_FORWARD(RESULT, NAME, PARAMETERS) RESULT NAME PARAMETERS override;
#define KEL_REDIRECT_META_QUESTION_OWN(RESULT, NAME, PARAMETERS) RESULT NAME PARAMETERS override;
#define KEL_REDIRECT_META_QUESTION_KEEP(RESULT, NAME, PARAMETERS)

// KelMetaObject's public questions.
#define KEL_META_OBJECT_QUESTIONS(Q)                                                                                \
    Q(PURE, FORWARD, KelDTMetaObject*, getDTMetaObject, (), ())                                                     \
    Q(PURE, FORWARD, void, setDTMetaObject, (KelDTMetaObject* link), (link))                                        \
    Q(DEFAULT, FORWARD, void*, getClassElement, (), ())                                                             \
    Q(DEFAULT, KEEP, bool, isLegal, (), ())                                                                         \
    /* the fields */                                                                                                \
    Q(PURE, FORWARD, long, getFieldIndex, (const KelAtom& name), (name))                                            \
    Q(PURE, FORWARD, bool, fieldExists, (const KelAtom& name, bool inherited), (name, inherited))                   \
    Q(PURE, FORWARD, KelAtom, getFieldName, (long index), (index))                                                  \
    Q(DEFAULT, FORWARD, long, getFieldCount, (), ())                                                                \
    Q(PURE, FORWARD, long, getLocalFieldCount, (), ())                                                              \
    Q(PURE, FORWARD, long, getFieldBaseIndex, (), ())                                                               \
    Q(DEFAULT, FORWARD, KelAtom, getDefiningClassFromFieldIndex, (long index), (index))                             \
    Q(PURE, FORWARD, KelData&, getFieldAttributeByIndex,                                                            \
      (long index, const KelAtom& attribute, const KelData& defaultValue), (index, attribute, defaultValue))        \
    Q(DEFAULT, FORWARD, bool, fieldHasAttribute, (long index, const KelAtom& attribute), (index, attribute))        \
    Q(PURE, FORWARD, KelTable*, getFieldPropertyList, (long index), (index))                                        \
    Q(PURE, FORWARD, KelData&, getFieldPropertyByIndex,                                                             \
      (long index, const KelAtom& property, const KelData& defaultValue), (index, property, defaultValue))          \
    Q(DEFAULT, FORWARD, bool, fieldHasProperty, (long index, const KelAtom& property), (index, property))           \
    Q(PURE, OWN, KelAtom, getFieldTypeName, (long index), (index))                                                  \
    Q(DEFAULT, OWN, KelMetaObject*, getFieldTypeMetaObject, (long index), (index))                                  \
    Q(PURE, FORWARD, KelAtom, getFieldElementTypeName, (long index), (index))                                       \
    Q(DEFAULT, FORWARD, KelMetaObject*, getFieldElementTypeMetaObject, (long index), (index))                       \
    Q(DEFAULT, FORWARD, bool, fieldIsInherited, (long index), (index))                                              \
    Q(DEFAULT, FORWARD, bool, fieldIsInline, (long index), (index))                                                 \
    Q(DEFAULT, FORWARD, bool, fieldIsStatic, (long index), (index))                                                 \
    /* the functions */                                                                                             \
    Q(PURE, FORWARD, long, getFunctionIndex, (const KelAtom& name), (name))                                         \
    Q(PURE, FORWARD, bool, functionExists, (const KelAtom& name, bool inherited), (name, inherited))                \
    Q(PURE, FORWARD, KelAtom, getFunctionName, (long index), (index))                                               \
    Q(DEFAULT, FORWARD, long, getFunctionCount, (), ())                                                             \
    Q(PURE, FORWARD, long, getLocalFunctionCount, (), ())                                                           \
    Q(PURE, FORWARD, long, getFunctionBaseIndex, (), ())                                                            \
    Q(DEFAULT, FORWARD, KelAtom, getDefiningClassFromFunctionIndex, (long index), (index))                          \
    Q(PURE, FORWARD, KelData&, getFunctionAttributeByIndex,                                                         \
      (long index, const KelAtom& attribute, const KelData& defaultValue), (index, attribute, defaultValue))        \
    Q(DEFAULT, FORWARD, bool, functionHasAttribute, (long index, const KelAtom& attribute), (index, attribute))     \
    Q(PURE, FORWARD, KelTable*, getFunctionPropertyList, (long index), (index))                                     \
    Q(PURE, FORWARD, KelData&, getFunctionPropertyByIndex,                                                          \
      (long index, const KelAtom& property, const KelData& defaultValue), (index, property, defaultValue))          \
    Q(DEFAULT, FORWARD, bool, functionHasProperty, (long index, const KelAtom& property), (index, property))        \
    Q(DEFAULT, FORWARD, KelAtom, getFunctionReturnTypeName, (long index), (index))                                  \
    Q(DEFAULT, FORWARD, KelMetaObject*, getFunctionReturnTypeMetaObject, (long index), (index))                     \
    Q(DEFAULT, FORWARD, bool, functionIsInherited, (long index), (index))                                           \
    Q(DEFAULT, FORWARD, KelAtom, getMangledFunctionSignature, (long index), (index))                                \
    Q(DEFAULT, FORWARD, void, getInvokerSignatures,                                                                 \
      (KelTable& signatures, KelMetaObject::MetaType kind), (signatures, kind))                                     \
    /* the connections: controls and composed views */                                                              \
    Q(PURE, FORWARD, long, getControlIndex, (const KelAtom& name), (name))                                          \
    Q(PURE, FORWARD, bool, controlExists, (const KelAtom& name, bool inherited), (name, inherited))                 \
    Q(PURE, FORWARD, long, getComposedViewIndex,                                                                    \
      (const KelAtom& name, KelDialogType dialogType, bool inherited), (name, dialogType, inherited))               \
    Q(PURE, FORWARD, bool, composedViewExists,                                                                      \
      (const KelAtom& name, KelDialogType dialogType, bool inherited), (name, dialogType, inherited))               \
    Q(PURE, FORWARD, KelAtom, getConnectionName, (long index), (index))                                             \
    Q(DEFAULT, FORWARD, long, getConnectionCount, (), ())                                                           \
    Q(PURE, FORWARD, long, getLocalConnectionCount, (), ())                                                         \
    Q(PURE, FORWARD, long, getConnectionBaseIndex, (), ())                                                          \
    Q(DEFAULT, FORWARD, KelAtom, getDefiningClassFromConnectionIndex, (long index), (index))                        \
    Q(DEFAULT, KEEP, KelAtom, getDefiningClassFromConnectionName, (const KelAtom& name), (name))                    \
    Q(PURE, FORWARD, KelData&, getConnectionAttributeByIndex,                                                       \
      (long index, const KelAtom& attribute, const KelData& defaultValue), (index, attribute, defaultValue))        \
    Q(DEFAULT, FORWARD, bool, connectionIsInherited, (long index), (index))                                         \
    Q(DEFAULT, FORWARD, long, getConnectionToClass, (const KelAtom& className), (className))                        \
    Q(PURE, FORWARD, KelTable*, getConnectionTable, (long index), (index))                                          \
    Q(DEFAULT, FORWARD, KelTable*, getControlTableFromName, (const KelAtom& name), (name))                          \
    Q(DEFAULT, FORWARD, KelTable*, getComposedViewTableFromName,                                                    \
      (const KelAtom& name, KelDialogType dialogType, bool inherited), (name, dialogType, inherited))               \
    /* the class */                                                                                                 \
    Q(DEFAULT, FORWARD, bool, isA, (const KelAtom& className), (className))                                         \
    Q(DEFAULT, FORWARD, bool, inheritsFrom, (const KelAtom& className), (className))                                \
    Q(DEFAULT, FORWARD, KelMetaObject*, getSuperClassMO, (), ())                                                    \
    Q(PURE, FORWARD, KelAtom, getSuperClassName, (), ())                                                            \
    /* Sets kind to kelMetaField or kelMetaFunction, or kelMetaNone with a negative answer. */                      \
    Q(DEFAULT, FORWARD, long, getIndexFromMemberName,                                                               \
      (const KelAtom& name, KelMetaObject::MetaType& kind), (name, kind))                                           \
    Q(DEFAULT, FORWARD, bool, fieldOrFunctionExists, (const KelAtom& name), (name))                                 \
    Q(DEFAULT, FORWARD, KelData&, getMemberProperty,                                                                \
      (const KelAtom& member, const KelAtom& property, const KelData& defaultValue),                                \
      (member, property, defaultValue))                                                                             \
    Q(PURE, FORWARD, bool, isPrivateClass, (), ())                                                                  \
    Q(PURE, FORWARD, bool, getPersistent, (), ())                                                                   \
    Q(PURE, FORWARD, long, getClassId, (), ())                                                                      \
    Q(DEFAULT, OWN, bool, isProjectMO, (), ())                                                                      \
    Q(DEFAULT, FORWARD, bool, isCompiled, (), ())                                                                   \
    Q(DEFAULT, FORWARD, bool, isImported, (), ())                                                                   \
    /* The builder's rules for offering the class as a field type or a base class; false outside the builder. */    \
    Q(DEFAULT, FORWARD, bool, canBeField, (), ())                                                                   \
    Q(DEFAULT, FORWARD, bool, canBeSuperClass, (), ())                                                              \
    Q(PURE, FORWARD, bool, isTheFramework, (), ())                                                                  \
    Q(PURE, FORWARD, const char*, moduleName, (), ())                                                               \
    Q(PURE, FORWARD, void*, instance, (), ())                                                                       \
    Q(DEFAULT, FORWARD, KelAtom, className, (), ())                                                                 \
    Q(PURE, FORWARD, KelMetaObject::MetaType, getKind, (), ())                                                      \
    /* templates */                                                                                                 \
    Q(DEFAULT, KEEP, int, getTemplateParamCount, (), ())                                                            \
    Q(DEFAULT, KEEP, bool, getTemplateParam, (const KelAtom& name, KelAtom& value), (name, value))                  \
    /* Both the answer and value are nil for an index out of range. */                                              \
    Q(DEFAULT, KEEP, KelAtom, getTemplateParam, (int index, KelAtom& value), (index, value))                        \
    Q(DEFAULT, KEEP, bool, isTemplateParamName, (const KelAtom& name), (name))                                      \
    Q(DEFAULT, OWN, KelAtom, getElementType, (), ())                                                                \
    Q(DEFAULT, OWN, void, setElementType, (const KelAtom& name), (name))                                            \
    /* files and class properties */                                                                                \
    Q(PURE, FORWARD, KelFilePath, getHeaderFile, (), ())                                                            \
    Q(PURE, FORWARD, KelFilePath, getImplFile, (), ())                                                              \
    Q(PURE, FORWARD, KelAtom, getMFCMixInClass, (), ())                                                             \
    Q(PURE, FORWARD, KelFilePath, getMFCHeaderFile, (), ())                                                         \
    Q(DEFAULT, FORWARD, bool, isMFCClass, (bool searchSuperClasses), (searchSuperClasses))                          \
    Q(PURE, FORWARD, long, getBindingFile, (), ())                                                                  \
    Q(PURE, FORWARD, KelData&, getClassAttribute,                                                                   \
      (const KelAtom& attribute, const KelData& defaultValue), (attribute, defaultValue))                           \
    Q(DEFAULT, FORWARD, bool, classHasAttribute, (const KelAtom& attribute), (attribute))                           \
    Q(PURE, FORWARD, KelTable*, getClassPropertyList, (), ())                                                       \
    Q(PURE, FORWARD, KelData&, getClassProperty,                                                                    \
      (const KelAtom& property, const KelData& defaultValue), (property, defaultValue))                             \
    Q(DEFAULT, FORWARD, bool, classHasProperty, (const KelAtom& property), (property))                              \
    /* views */                                                                                                     \
    Q(PURE, FORWARD, bool, createControlViewFromName,                                                               \
      (KelProbeObject*& view, const KelAtom& name, KelTable* parentTable, KelInteractorType interactorType),        \
      (view, name, parentTable, interactorType))                                                                    \
    Q(PURE, FORWARD, bool, createComposedViewFromName,                                                              \
      (KelProbeObject*& view, const KelAtom& name, KelDialogType dialogType, KelTable* parentTable,                 \
       KelInteractorType interactorType), (view, name, dialogType, parentTable, interactorType))                    \
    Q(PURE, FORWARD, bool, createSurrogateView, (KelProbeObject*& view, const KelAtom& name), (view, name))         \
    Q(PURE, FORWARD, bool, createViewShellFromName,                                                                 \
      (KelProbeObject*& view, const KelAtom& dialogName, const KelAtom& shellName, KelDialogType dialogType),       \
      (view, dialogName, shellName, dialogType))                                                                    \
    Q(PURE, FORWARD, KelAtom, getDefaultView,                                                                       \
      (KelInteractorType interactorType, bool composedOnly, KelDialogType dialogType, bool stripPrefix),            \
      (interactorType, composedOnly, dialogType, stripPrefix))                                                      \
    /* creation and code tables */                                                                                  \
    Q(DEFAULT, FORWARD, unsigned, getObjectSize, (), ())                                                            \
    /* Null when the class cannot be created. */                                                                    \
    Q(DEFAULT, FORWARD, KelProbeObject*, create, (KelProbeObject* source), (source))                                \
    /* The code tables, completed with their base index first. */                                                   \
    Q(DEFAULT, FORWARD, void*, getFields, (), ())                                                                   \
    Q(DEFAULT, FORWARD, void*, getFunctions, (), ())                                                                \
    Q(DEFAULT, FORWARD, KelSignatureDescriptor*, getLocalSignatureDescriptorFromIndex, (long index), (index))       \
    Q(DEFAULT, FORWARD, void, buildSignatureList, (), ())

// KelMetaObject's protected slots of a class's signature list.
#define KEL_META_OBJECT_SIGNATURE_SLOTS(Q)                                                                          \
    Q(DEFAULT, FORWARD, void, setLocalSignatureDescriptorByIndex,                                                   \
      (long index, KelSignatureDescriptor* descriptor), (index, descriptor))                                        \
    Q(PURE, FORWARD, void, removeAllSignatures, (), ())                                                             \
    Q(PURE, FORWARD, long, getSignatureListLength, (), ())                                                          \
    Q(PURE, FORWARD, void, setSignature, (long index, KelSignatureDescriptor* descriptor), (index, descriptor))     \
    Q(PURE, FORWARD, void, removeSignature, (long index), (index))                                                  \
    Q(PURE, FORWARD, KelSignatureDescriptor*, getSignature, (long index), (index))

// The run-time meta-object's own operations, after the base's.
#define KEL_RT_META_OBJECT_OPERATIONS(Q)                                                                            \
    /* Each setter stores the value, or removes the entry when it equals the default; nothing happens where         \
       the table is missing. */                                                                                     \
    Q(DEFAULT, FORWARD, void, setFieldAttributeByIndex,                                                             \
      (long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue),                    \
      (index, attribute, value, defaultValue))                                                                      \
    Q(DEFAULT, FORWARD, void, setFieldPropertyByIndex,                                                              \
      (long index, const KelAtom& property, const KelData& value, const KelData& defaultValue),                     \
      (index, property, value, defaultValue))                                                                       \
    /* Index 0 answers the class table, marked as describing the class itself. */                                   \
    Q(DEFAULT, FORWARD, KelTable*, getFieldTable, (long index), (index))                                            \
    Q(DEFAULT, FORWARD, void, setFunctionAttributeByIndex,                                                          \
      (long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue),                    \
      (index, attribute, value, defaultValue))                                                                      \
    Q(DEFAULT, FORWARD, void, setFunctionPropertyByIndex,                                                           \
      (long index, const KelAtom& property, const KelData& value, const KelData& defaultValue),                     \
      (index, property, value, defaultValue))                                                                       \
    Q(DEFAULT, FORWARD, KelTable*, getFunctionTable, (long index), (index))                                         \
    Q(DEFAULT, FORWARD, void, setConnectionAttributeByIndex,                                                        \
      (long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue),                    \
      (index, attribute, value, defaultValue))                                                                      \
    Q(DEFAULT, FORWARD, void, setHeaderFile, (const KelFilePath& path), (path))                                     \
    Q(DEFAULT, FORWARD, void, setImplFile, (const KelFilePath& path), (path))                                       \
    Q(DEFAULT, FORWARD, void, setMFCMixInClass, (const KelAtom& name), (name))                                      \
    Q(DEFAULT, FORWARD, void, setMFCHeaderFile, (const KelFilePath& path), (path))                                  \
    Q(DEFAULT, FORWARD, void, setBindingFile, (long file), (file))                                                  \
    /* Read on first use from the module's tables or its resource fork; throws KelClassNotInMainTableException      \
       when the module does not list the class. */                                                                  \
    Q(DEFAULT, FORWARD, KelTable*, getClassTable, (), ())                                                           \
    Q(DEFAULT, FORWARD, long, getClassIndex, (), ())                                                                \
    Q(DEFAULT, FORWARD, bool, setClassAttribute,                                                                    \
      (const KelAtom& attribute, const KelData& value, const KelData& defaultValue),                                \
      (attribute, value, defaultValue))                                                                             \
    Q(DEFAULT, FORWARD, void, setClassProperty,                                                                     \
      (const KelAtom& property, const KelData& value, const KelData& defaultValue),                                 \
      (property, value, defaultValue))                                                                              \
    /* The class table's "Fields", "Functions" and "Views", looked up once; null when absent. */                    \
    Q(DEFAULT, FORWARD, KelTable*, getClassFieldList, (), ())                                                       \
    Q(DEFAULT, FORWARD, KelTable*, getClassFunctionList, (), ())                                                    \
    Q(DEFAULT, FORWARD, KelTable*, getClassConnectionList, (), ())
