// KelBuilderInfo: the builder's information table, named sections that
// parts of the builder keep between runs. It is read from "bldinfo.tbl" in
// the launch directory, or, without that file, borrowed from the
// application table's "Builder Info"; a saved section creates the file,
// which wins from then on.
#pragma once

#include "glue/builderglue.hpp"

#include <object.hpp>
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
    // The table takes the section; with `save` the file is written.
    void setSection(const KelAtom& name, KelTable* section, bool save);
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
