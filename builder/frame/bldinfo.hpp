// KelBuilderInfo: the builder's information table, named sections that
// parts of the builder keep between runs. It is read from "bldinfo.tbl" in
// the launch directory, or, without that file, borrowed from the
// application table's "Builder Info"; a saved section creates the file,
// which wins from then on. KelBuilderOptions: the builder's editing
// options, a property object that nothing stores yet.
#pragma once

#include "glue/builderglue.hpp"

#include <kelnum.hpp>
#include <object.hpp>
#include <propobj.hpp>
#include <table.hpp>

class KelBuilderInfo : public KelObject {
public:
    KelBuilderInfo();
    KelBuilderInfo(const KelBuilderInfo& other);
    ~KelBuilderInfo() override;
    KelBuilderInfo& operator=(const KelBuilderInfo& other);

    KEL_GET_SDO(KelBuilderInfo)
    KEL_SET_EQUALTO(KelBuilderInfo)

    // The section, made empty when there is none; it belongs to the table.
    KelTable* getSection(const KelAtom& name);
    // The table takes the section; with `save` the file is written. False
    // when that write failed (it was shown, and the old file kept).
    bool setSection(const KelAtom& name, KelTable* section, bool save);
    // Writes the whole table to "bldinfo.tbl"; false, and shown, when the
    // file could not be replaced (the old one is then kept).
    bool saveInfo();

    KelTable* table() const { return fTable; }
    bool ownsTable() const { return fOwnsTable; }

private:
    void readTable();

    KelTable* fTable { nullptr };
    bool fOwnsTable { false };
};

class KelBuilderOptions : public KelPropertyObject {
public:
    KelBuilderOptions() = default;
    KelBuilderOptions(const KelBuilderOptions& other);
    ~KelBuilderOptions() override;
    KelBuilderOptions& operator=(const KelBuilderOptions& other);

    KEL_GET_SDO(KelBuilderOptions)
    KEL_SET_EQUALTO(KelBuilderOptions)

    // --- the published fields, in this order; the numbers range over
    // -32768 to 32767
    KelNum<int> fHistoryListSize;
    KelNum<bool> fSaveBeforeSimulate;
    KelNum<bool> fReloadLastProject;
    KelNum<int> fIndentSize;
    // 0 spaces, 1 tabs.
    KelNum<int> fIndentType;
};
