// KelExpressionPropertyObject: the property object through which a sheet
// edits an expression over the members of a class, the condition under
// which a view is disabled. The typed text is trimmed and parsed against
// the class; an accepted text builds or updates an expression mapper whose
// value drives the interactor's setDisable, held as the only child of an
// object-view mapper whose stored table is what the sheet's owner saves. A
// rejected text is not lost: it waits in the caller's string and is shown
// again until it is corrected or cleared.
#pragma once

#include <kelref.hpp>
#include <mapexpr.hpp>
#include <objviewmapper.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typeells.hpp>

class KelMetaObject;
class KelTable;

class KelExpressionPropertyObject : public KelPropertyObject {
public:
    KelExpressionPropertyObject();
    // The class (may be null), a stored object-view mapper table (may be
    // null: a new mapper then) and the caller's string for a rejected text.
    KelExpressionPropertyObject(KelMetaObject* meta, KelTable* table, KelString* pendingText);
    KelExpressionPropertyObject(const KelExpressionPropertyObject& other);
    ~KelExpressionPropertyObject() override;
    KelExpressionPropertyObject& operator=(const KelExpressionPropertyObject& other);

    KEL_GET_SDO(KelExpressionPropertyObject)
    KEL_SET_EQUALTO(KelExpressionPropertyObject)

    // The accepted expression, or the rejected text as typed; valid until
    // the next call on this object.
    KelString& getDataString() override;
    // Trims the text in place; an empty one clears the expression. False
    // when the text does not parse (the parser has told the user).
    bool setDataString(KelString& text) override;
    bool canEditString() override;
    bool canEditObject() override;

    KelString getInfixExpr() const { return fInfixExpr; }
    KelString getPostfixExpr() const { return fPostfixExpr; }
    KelRef<KelTypeElementList>& getTypeElements() { return fTypeElements; }
    // Whether the object-view mapper holds no mapper: no expression was
    // accepted yet, or the last one was cleared.
    bool mapperIsEmpty() { return fViewMapper.fMapList.length() == 0; }
    // Renames the member on the expression mapper's left side, when it has
    // one.
    void setLeftSideName(const KelString& name)
    {
        if (!fExpressionMapper.isNull() && !fExpressionMapper->fLeftSide.isNull())
            fExpressionMapper->fLeftSide->fName = name;
    }
    // Null while no postfix expression is held; otherwise a new table (the
    // caller's) with the stored form of the object-view mapper.
    operator KelTable*();

    KelMetaObject* fMetaObject { nullptr };
    KelRef<KelTypeElementList> fTypeElements;
    KelString fPostfixExpr;
    KelString fInfixExpr;
    KelString* fPendingText { nullptr };
    KelObjectViewMapper fViewMapper;
    KelRef<KelExpressionMapper> fExpressionMapper;

private:
    // A new expression mapper, right to left, appended to the view mapper.
    void addExpressionMapper();
    KelString fDisplayText;
};
