// A tree mapper over an array of sample records, shown in a recording tree
// view: the array is the root (never shown itself), its records the top
// nodes, each named by its title. Deeper nodes are hung below a node by hand
// where a test needs depth that the data does not give.
#pragma once

#include "fixtures/objects.hpp"
#include "viewtesting.hpp"

#include <table.hpp>
#include <treemapper.hpp>
#include <typedarray.hpp>

#include <string>

namespace treetesting {

inline SampleRecord* newRecord(const char* title)
{
    auto* record = static_cast<SampleRecord*>(KelProbeObject::createFromName(KelAtom("SampleRecord"), nullptr));
    record->fTitle = title;
    return record;
}

inline std::string nameOf(KelTreeNode* node)
{
    if (auto* record = dynamic_cast<SampleRecord*>(static_cast<KelObject*>(node->fDataObject)))
        return static_cast<const char*>(record->fTitle);
    if (dynamic_cast<KelObjectDataArray*>(static_cast<KelObject*>(node->fDataObject)))
        return "root";
    return "freed";
}

class ShownTree {
public:
    explicit ShownTree(std::initializer_list<const char*> titles)
    {
        for (const char* title : titles)
            fRecords.add(newRecord(title));
    }
    ~ShownTree() { fMapper.fTreeView = nullptr; }

    // Data first, then the view: the whole tree is built and sent.
    void show()
    {
        fMapper.fRootObject = &fRecords;
        fMapper.fTreeView = static_cast<KelObject*>(fView);
    }

    KelTreeNode* root() { return fMapper.fRootNodes[0]; }
    KelTreeNode* top(long index) { return root()->childAt(index); }
    // A new node for a new record, hung below `parent` at its end.
    KelTreeNode* hang(KelTreeNode* parent, const char* title)
    {
        KelRef<KelObject> record(newRecord(title));
        KelTable description;
        description.setLength(1);
        KelTreeNode* child = fMapper.createNewChildNode(record, parent, 0, &description);
        KelData value;
        child->getKelData(value);
        parent->fChildList.addData(value);
        return child;
    }
    static long id(const KelTreeNode* node) { return KelTreeMapper::idOf(node); }

    KelArray<SampleRecord> fRecords;
    KelTreeMapper fMapper;
    KelRef<viewtesting::TestTreeView> fView { new viewtesting::TestTreeView(nameOf) };
};

} // namespace treetesting
