// Which views are embedded: an editor view inside a container that is not a
// shell, unless the question ignores embedding.
#include <shell.hpp>
#include <view.hpp>

#include "tests/fixtures/viewtree.hpp"

#include <gtest/gtest.h>

namespace {

// Builds one parent and one view for each row and asks isEmbeddedView. The first row is the only
// one that expects yes, and each other row changes a single condition of it, so a failure points
// to that condition.
TEST(EmbeddedViews, AnEditorViewInAContainerThatIsNoShellIsEmbedded)
{
    struct Case {
        bool ignore;
        bool inParent;
        bool editor;
        bool parentIsShell;
        bool expected;
    };
    const Case cases[] = {
        { false, true, true, false, true },  { true, true, true, false, false }, { false, false, true, false, false },
        { false, true, false, false, false }, { false, true, true, true, false },
    };
    for (const Case& c : cases) {
        KelContainer* parent = c.parentIsShell ? new KelShell : new KelContainer;
        parent->incrementRefCount();
        auto* view = new KelView;
        view->setEditorView(c.editor);
        // A view without a parent gets a reference of its own, which is dropped again below; an
        // inserted one is left to the tree.
        if (c.inParent)
            parent->insertChild(view);
        else
            view->incrementRefCount();
        EXPECT_EQ(view->isEmbeddedView(c.ignore), c.expected)
            << c.ignore << c.inParent << c.editor << c.parentIsShell;
        if (!c.inParent)
            view->decrementRefCount();
        dismantleViewTree(parent);
        parent->decrementRefCount();
    }
}

} // namespace
