// KelObject, the base of every object of the object layer and of what is built
// on it (application objects, arrays, mappers, interactors and views): a
// reference count with self-deletion, the members and functions of its class
// by number and by name, probes on one member, probe compression and dirty
// marks that spread from the object to its members, its value as a counted
// object value, persistence through its data source, and its connections to
// views. KelProbeMemberIterator walks the members of one object.
#pragma once

#include <atom.hpp>
#include <iterate.hpp>
#include <keldata.hpp>
#include <kelfwd.hpp>
#include <objectglue.hpp>
#include <perclient.hpp>
#include <probeobj.hpp>

class KelDataSource;
class KelDialog;
class KelDialogArg;
class KelObjectViewMapper;
class KelOQLParseNode;
class KelParameterList;
class KelProbedQueryHandler;
class KelQueryHandler;
// dialog.hpp, metaobj.hpp
enum KelDialogReason : int;
enum KelDialogType : int;

class KelObject : public KelProbeObject {
public:
    // Count 1 for an inline object (a member, a local, a static), 0 for one
    // made with the root's allocation.
    KelObject();
    // A new object, as the default one: nothing of the source is copied.
    KelObject(const KelObject& other);
    // Releases the object's connections to views.
    ~KelObject() override;
    // Under a compressor on this object (scope 4, firing): the object's and
    // its members' probes fire once, after the whole copy.
    KelObject& operator=(const KelObject& other);

    KEL_GET_SDO(KelObject)
    KEL_SET_EQUALTO(KelObject)

    // --- the root's operations
    // For index 0 the object's own list, else member `index`'s (-1 without
    // such a member).
    long getProbeID(long index) const override;
    void turnProbesOff(KelProbeObjectScope scope) override;
    void turnProbesOn(bool fire, KelProbeObjectScope scope) override;
    // A counted object value (type 33) of this object.
    KelData& getKelData(KelData& value) const override;
    // Assigns the object the value holds, when it holds one.
    void setKelData(const KelData& value) override;
    void markClean(KelProbeObjectScope scope) override;
    bool objectHasChanged(KelProbeObjectScope scope) override;
    void refresh() override;
    bool isPrimitive() const override;
    unsigned long getRefCount() const override;
    unsigned long incrementRefCount() override;
    // From 1 to 0 deletes an object that is not inline; an inline object
    // never drops below 1, and a count of 0 stays 0.
    unsigned long decrementRefCount() override;
    void setRefCount(unsigned long count) override;

    // --- the object layer's operations, in this order
    virtual void update();
    // Not while the builder simulates the application.
    virtual void remove();
    // 0 for "this", -1 for a name the class and its ancestors lack.
    virtual long getIndexFromFieldName(const KelAtom& name);
    virtual long getIndexFromFunctionName(const KelAtom& name);
    // The object itself for 0; null for an index that names no member.
    virtual KelProbeObject* getMemberFromIndex(long index);
    // Nothing for an index that names no member.
    virtual void setField(long index, const KelData& value);
    // Null, value untouched, for an index that names no member.
    virtual KelProbeObject* getField(long index, KelData& value);
    // A bad index and a refused argument list are thrown as a KelString.
    virtual bool functionInvoke(long index, KelParameterList& parameters);
    // False for a name the class lacks.
    virtual bool functionInvokeByName(const KelAtom& name, KelParameterList& parameters);
    // -1 without such a member.
    virtual long addFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener,
                               unsigned short mask);
    virtual void removeFieldProbe(long index, long probeId);
    virtual bool removeFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener);
    virtual void fireFieldProbe(long index);
    // The dialog the argument describes, made by the argument's client or
    // else the current one; null when none is made.
    virtual KelDialog* createDialog(KelDialogArg& arg);
    // The class's default dialog.
    virtual KelDialog* createDialog();
    // Shows the dialog modally and answers why it ended; kelCreateFailed
    // when no dialog could be made.
    virtual KelDialogReason createDialogWait(KelDialogArg& arg);
    // Walks the node's children over this object and hands every step to
    // the handler (qryhandler.hpp): tags, members, members holding objects
    // and arrays. Names the class lacks give empty values.
    virtual void evaluateQuery(KelOQLParseNode* node, KelQueryHandler* handler);
    // A new, empty table that the caller owns; classes with properties fill
    // it.
    virtual KelTable& getProperties(bool forBuilder);
    // Changes nothing and answers true.
    virtual bool setProperty(const KelAtom& name, KelData& value, bool forBuilder);
    virtual void _update();
    virtual void _refresh();
    virtual void _remove();
    // Does nothing.
    virtual void setProperties(KelTable& table, bool forBuilder);

    // --- by name
    // Null for a name the class lacks.
    KelProbeObject* getMemberFromName(const KelAtom& name);
    // Nothing for a name the class lacks.
    void setFieldByName(const KelAtom& name, const KelData& value);
    // A void value for a name the class lacks. Every class publishes it.
    KelData getFieldByName(const KelAtom& name);
    // The arguments are KelData pointers ended by a null one. False, result
    // untouched, for a name the class lacks.
    bool functionInvokeByNameWithParams(const KelAtom& name, KelData& result, KelData* argument, ...);
    // Whether the dotted member path names a chain of fields of this class.
    bool isValidPath(const KelString& path);
    // The view the class uses by default for dialogs of the type, or
    // "KelObject Editor"; one shared answer, overwritten by the next call.
    KelAtom& getDefaultView(KelDialogType type);

    // --- queries (oqlparse.hpp); see docs/object-library.md
    // Empties the results and fills them with the values the query names,
    // numbered "0", "1", ... in visiting order; answers the results.
    KelTable& queryData(const KelString& query, KelTable& results);
    // Watches the values the query names; while the caller keeps the
    // handler, changes are delivered to the acceptor's acceptQueryResults.
    KelRef<KelProbedQueryHandler> probeQuery(const KelAtom& tag, const KelString& query, KelObject* acceptor);
    // Calls the function the tag names with the results' values flattened
    // in visiting order, when the class publishes that function for queries;
    // otherwise nothing is called.
    // Virtual: an acceptor may take the results itself (the list mappers
    // do).
    virtual void acceptQueryResults(const KelAtom& tag, const KelTable& results);

    // --- persistence
    // Null for an object that is not persistent.
    KelDataSource* getDataSource();
    // -1 for an object that is not persistent or has no data manager.
    long dbGetId();
    // Writes the object through the source's data manager and marks it and
    // its members clean; without a data manager the virtual update() runs,
    // once.
    void update(KelDataSource* source);

    // --- connections to views
    // The object-view mapper of the class's connection of that name, made,
    // probing this object and `other` (this object when null) and recorded
    // in both objects' connection lists; null when the class has no such
    // object-view connection. A full connection list is thrown as a
    // KelString, the mapper released.
    KelObjectViewMapper* connect(const KelAtom& connection, KelObject* other = nullptr);
    static KelObjectViewMapper* connect(const KelAtom& connection, const KelRef<KelObject>& first,
                                        const KelRef<KelObject>& second);
    // A generated destructor's disconnect() ends every connection, as the
    // library's own destructors do.
    void disconnect(bool closeDialogs = true, bool removeConnections = true);
    // Takes the mapper's probes off; the record stays in the lists.
    void disconnect(KelObjectViewMapper* mapper, KelObject* other);
    void closeAllDialogs();
    // The head of this object's chain in the connection list; -1 for none.
    short getConnectionId() const { return fConnectionId; }

    // --- the hooks that the library installs in the core
    // The conversion of an object value: to the boolean kind whether it
    // holds an object, to any other kind the same object, counted once more.
    static void convertKelObject(const KelData& from, KelType to, KelData& into);
    // Reads a persistent object that is not loaded yet.
    static void loadIfNecessary(KelProbeObject* object);

    // The list in which every per-client object reference
    // (KelNSPrim<KelRef<KelObject>>) keeps its clients' values.
    static KelNS<KelRef<KelObject>>::List& fNSStorage;

    // A field's member, or what a parameterless function that the class
    // publishes for queries answers (a getter's field instead when
    // preferField is set). Anything else leaves the value untouched. Every
    // road that reads a member named by a client's text reads it so.
    KelData& getMemberData(const KelAtom& name, KelData& value, bool preferField, bool& fromFunction,
                           KelProbeObject** member);

private:
    // An array bound from query text: leading decimal digits, or else the
    // value of the member so named; -1 when the name gives no number or
    // the digits pass the largest long.
    long getOrdinalValue(const KelString& text);

    // The scope that each member is given for a scope of the object.
    static KelProbeObjectScope memberScope(KelProbeObjectScope scope);
    static KelObjectViewMapper* connectObjects(KelMetaObject* meta, const KelAtom& connection, KelObject* first,
                                               KelObject* second, KelMetaObject* secondMeta);
    // Takes this object's connections out of its own chain and the other
    // ends' chains; the head becomes -1.
    void releaseConnections();

    unsigned long fRefCount;
    short fConnectionId { -1 };
};
static_assert(sizeof(KelObject) == 20, "an object is the root, its count and its connection id");

// The members of one object, from index 1 (index 0, the object itself, is
// skipped) to the class's field count.
class KelProbeMemberIterator : public KelIterator {
public:
    explicit KelProbeMemberIterator(KelObject& object);
    KelProbeMemberIterator(const KelProbeMemberIterator& other) = default;
    KelProbeMemberIterator& operator=(const KelProbeMemberIterator& other) = default;
    ~KelProbeMemberIterator() override;

    void reset() override;
    void* getLowLevelCurrent() override;
    long countItems() override;
    // Null where the class locates no member, and outside 1 .. count - 1.
    virtual KelProbeObject* getCurrent();
    virtual KelProbeObject* operator->();

private:
    KelObject* fObject;
    long fCount;
};
