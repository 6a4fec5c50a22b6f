// KelDBListener keeps the database schema in step with the project: a
// persistent class added or renamed, and a persistent field added, renamed
// or changed in what decides its column, go to the schema manager of the
// project's data source. Every project makes one; it attaches itself to the
// data source's schema manager when a project opens and lets go when it
// closes, so it never calls a manager whose source is gone.
#pragma once

#include "project/project.hpp"

class KelDBSchemaMgr;

class KelDBListener : public KelProjectListener {
public:
    KelDBListener() = default;
    // Only the listener part: a copy starts detached.
    KelDBListener(const KelDBListener& other) : KelProjectListener(other) { }
    ~KelDBListener() override;
    // Keeps the target's own schema manager.
    KelDBListener& operator=(const KelDBListener& other);

    KEL_GET_SDO(KelDBListener)
    KEL_SET_EQUALTO(KelDBListener)

    // The project's data source's schema manager from now on; none when
    // the opened project has no source.
    void openProjectEnd() override;
    void closeProjectBegin() override;

    void addClass(KelClassEl* cls) override;
    void removeClass(KelClassEl* cls) override;
    // The project passes the class's former name: the class's meta-object
    // carries the new one already, and the table still bears the old.
    void renameClass(KelClassEl* cls, KelString& oldName) override;
    void reparentClass(KelClassEl* cls, KelClassEl* newParent) override;
    void classSetPropertyBegin(KelClassEl* cls, const KelAtom& key, KelData& value) override;
    void classSetPropertyEnd(KelClassEl* cls, const KelAtom& key, KelData& value) override;
    void addMember(KelMemberEl* member) override;
    void removeMember(KelMemberEl* member) override;
    void renameMember(KelMemberEl* member, KelString& newName) override;
    void memberSetPropertyBegin(KelMemberEl* member, const KelAtom& key, KelData& value) override;
    void memberSetPropertyEnd(KelMemberEl* member, const KelAtom& key, KelData& value) override;

    // Null detaches.
    virtual void attachSchemaMgr(KelDBSchemaMgr* manager);
    KelDBSchemaMgr* schemaMgr() const { return fSchemaMgr; }

private:
    KelDBSchemaMgr* fSchemaMgr { nullptr };
};

// Made by every project.
KelProjectListener* kelCreateDBListener();
