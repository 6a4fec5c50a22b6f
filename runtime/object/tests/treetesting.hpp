// A tree mapper over sample folders, shown in a recording tree view: each
// node is labelled by its folder's name, typed by its kind, and has the
// folder's subfolders as its children. By default the root is an array of
// folders (never shown itself), its folders the top nodes. Deeper nodes can
// be hung below a node by hand where a test needs only the tree's shape.
#pragma once

#include "fixtures/folders.hpp"
#include "viewtesting.hpp"

#include <table.hpp>
#include <treemapper.hpp>
#include <typedarray.hpp>

#include <string>

namespace treetesting {

inline std::string nameOf(KelTreeNode* node)
{
    if (dynamic_cast<KelObjectDataArray*>(static_cast<KelObject*>(node->fDataObject)))
        return "root";
    return node->fDataObject.isNull() ? "freed" : "?";
}

class ShownTree {
public:
    explicit ShownTree(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            fFolders.add(new SampleFolder(name));
        fMapper.fChildListName = KelAtom("fFolders");
        fMapper.fLabelName = KelAtom("fName");
        fMapper.fTypeName = KelAtom("fKind");
    }
    ~ShownTree() { fMapper.fTreeView = nullptr; }

    // Data first, then the view: the whole tree is built and sent.
    void show(KelObject* root = nullptr)
    {
        fMapper.fRootObject = root ? root : static_cast<KelObject*>(&fFolders);
        fMapper.fTreeView = static_cast<KelObject*>(fView);
    }

    KelTreeNode* root() { return fMapper.fRootNodes[0]; }
    KelTreeNode* top(long index) { return root()->childAt(index); }
    SampleFolder* folder(long index) { return fFolders[index]; }
    // A node for a new folder, hung below `parent` at its end; the data
    // does not know of it.
    KelTreeNode* hang(KelTreeNode* parent, const char* name)
    {
        KelRef<KelObject> folder(new SampleFolder(name));
        KelTable description;
        description.setLength(1);
        KelTreeNode* child = fMapper.createNewChildNode(folder, parent, 0, &description);
        KelData value;
        child->getKelData(value);
        parent->fChildList.addData(value);
        return child;
    }
    static long id(const KelTreeNode* node) { return KelTreeMapper::idOf(node); }

    KelArray<SampleFolder> fFolders;
    KelTreeMapper fMapper;
    KelRef<viewtesting::TestTreeView> fView { new viewtesting::TestTreeView(nameOf) };
};

} // namespace treetesting
