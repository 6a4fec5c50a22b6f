// KelDBBind ties one class to a table of a legacy database: the class names
// its table in its class property "DB Table Name" and the column of each of
// its members in the member property "DB Column Name". A select bind reads
// the rows through a record of the application's data source; an insert or
// update bind writes an object through it.
//
// The where clause is an SQL condition supplied by the application. It is
// never pasted into the statement: it is read as a small condition
// language (names, comparisons, LIKE, IS [NOT] NULL, AND, OR, NOT,
// parentheses, number and quoted text literals), the names are quoted and
// every literal becomes a bound parameter. A clause outside that language
// binds no record.
//
// KelDBNavigator is a select bind over the class of a member object: it
// reads all rows once, copies the current one into the member and keeps
// the enable flags of a navigation bar's buttons.
#pragma once

#include <dbcondition.hpp>
#include <dbrecord.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <optional>
#include <string>
#include <vector>

class KelMetaObject;


class KelDBBind : public KelObject {
public:
    enum KelDBBindStatementType : int {
        kelBindSelect = 0,
        kelBindInsert = 1,
        kelBindUpdate = 2,
    };

    KelDBBind() = default;
    KelDBBind(const KelAtom& className, const KelString& where, KelDBBindStatementType type = kelBindSelect);
    KelDBBind(KelMetaObject& meta, const KelString& where, KelDBBindStatementType type = kelBindSelect);
    // The flag is not used.
    KelDBBind(KelRef<KelObject>& object, const KelString& where, bool flag,
              KelDBBindStatementType type = kelBindSelect);
    // Only the object part.
    KelDBBind(const KelDBBind& other) : KelObject(other) { }
    ~KelDBBind() override;
    KelDBBind& operator=(const KelDBBind& other);

    KEL_GET_SDO(KelDBBind)
    KEL_SET_EQUALTO(KelDBBind)

    // Nothing when the class is not registered.
    void setBind(const KelAtom& className, const KelString& where);
    void setBind(KelMetaObject& meta, const KelString& where);
    void setBindType(KelDBBindStatementType type);
    KelDBBindStatementType getBindType() const { return fBindType; }
    const KelString& getWhereClause() const { return fWhereClause; }
    // Binds again with the clause, which is kept also when the class has no
    // table.
    void setWhereClause(const KelString& where);
    const KelString& getStatement() const { return fStatement; }
    KelRef<KelDBRecord>& getBindRecord() { return fBindRecord; }

    // Through the record of a select bind; empty or false otherwise.
    KelRef<KelObject> getObject();
    bool getResults(KelBaseArray& into);
    // Through the record of an insert bind, or of an update bind.
    bool insertObject(KelRef<KelObject>& object);
    bool setObject(KelRef<KelObject>& object);

protected:
    KelString fWhereClause;
    KelString fStatement;
    KelRef<KelDBRecord> fBindRecord;
    KelDBBindStatementType fBindType { kelBindSelect };
    KelAtom fBoundClass;
};

class KelDBNavigator : public KelDBBind {
public:
    KelDBNavigator() = default;
    // The bind part and whether the class is bound.
    KelDBNavigator(const KelDBNavigator& other) : KelDBBind(other), fIsBound(other.fIsBound) { }
    ~KelDBNavigator() override;
    KelDBNavigator& operator=(const KelDBNavigator& other);

    KEL_GET_SDO(KelDBNavigator)
    KEL_SET_EQUALTO(KelDBNavigator)

    // The first member with an object binds its class and reads its rows;
    // later ones only replace the member.
    void setMember(KelObject* member);
    void init();

    void navFirst();
    void navPrior();
    void navNext();
    void navLast();
    // Only recompute the flags: the editing they start is the application's.
    void navInsert();
    void navDelete();
    void navEdit();
    void navPost();
    void navCancel();
    void navRefresh();
    void setFlags();

    long getCurrentIndex() const { return fCurrentIndex; }
    KelObject* getMember() const { return fMember; }
    KelArray<KelObject>& getRows() { return fRows; }

    KelNum<bool> fEnablePost { false };
    KelNum<bool> fEnableCancel { false };
    KelNum<bool> fEnableRefresh { false };
    KelNum<bool> fEnableFirst { false };
    KelNum<bool> fEnablePrior { false };
    KelNum<bool> fEnableNext { false };
    KelNum<bool> fEnableLast { false };
    KelNum<bool> fEnableInsert { false };
    KelNum<bool> fEnableDelete { false };
    KelNum<bool> fEnableEdit { false };

protected:
    // Moves to the row, when it is one; the index stays within the rows.
    void setCurrentIndex(long index);
    // The member takes the value of the current row.
    void showRow();

    KelObject* fMember { nullptr };
    long fCurrentIndex { 0 };
    KelArray<KelObject> fRows;
    bool fIsBound { false };
};
