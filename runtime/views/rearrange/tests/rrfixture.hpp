// The rearrangement tests' dialog: a shell with a window of its own (the
// views' own-window procedure first), in rearrange mode, whose top view is
// a box that places its children where they are put (rrMoveChild and
// rrInsertChild set the bounds), holding named views that may or may not
// stretch. Every view has a name for the logs; the record's selection
// signal is logged with its reason and the selected set.
#pragma once

#include <shell.hpp>
#include <rrinfo.hpp>
#include <view.hpp>
#include <viewtracker.hpp>

#include "tests/fixtures/shellwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <platform/afx_wnd.hpp>
#include <platform/input.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rrtest {

// Never destroyed: views cut or copied to the views' clipboard go only as the
// program exits, after the statics of the tests.
inline std::map<const KelView*, std::string>& names()
{
    static auto* table = new std::map<const KelView*, std::string>;
    return *table;
}

inline std::string nameOf(const KelView* view)
{
    if (!view)
        return "none";
    auto found = names().find(view);
    return found == names().end() ? "?" : found->second;
}

// A leaf whose size limits the test sets: equal limits cannot stretch.
class Leaf : public KelView {
public:
    explicit Leaf(const char* name) { names()[this] = name; }
    Leaf(const Leaf& other) : KelView(other), fStretchX(other.fStretchX), fStretchY(other.fStretchY)
    {
        names()[this] = nameOf(&other) + "'";
    }
    ~Leaf() override { names().erase(this); }
    KelProbeObject* copy() const override { return new Leaf(*this); }
    long minDrawableWidth() override { return fStretchX ? 4 : drawableWidth(); }
    long maxDrawableWidth() override { return fStretchX ? 1000 : drawableWidth(); }
    long minDrawableHeight() override { return fStretchY ? 4 : drawableHeight(); }
    long maxDrawableHeight() override { return fStretchY ? 1000 : drawableHeight(); }
    bool fStretchX { true };
    bool fStretchY { true };
};

// A container that keeps its children where they are put.
class FreeBox : public KelContainer {
public:
    explicit FreeBox(const char* name)
    {
        names()[this] = name;
        childrenPlacedFreely(true);
    }
    FreeBox(const FreeBox& other) : KelContainer(other) { names()[this] = nameOf(&other) + "'"; }
    ~FreeBox() override { names().erase(this); }
    KelProbeObject* copy() const override { return new FreeBox(*this); }
    void rrMoveChild(KelPoint&, KelRef<KelView>& view, KelRect& rect) override
    {
        view->setBounds(rect, true, true, false);
    }
    void rrInsertChild(KelPoint&, KelRef<KelView>& view, KelRect& rect) override
    {
        insertChild(view);
        view->setBounds(rect, true, true, false);
    }
    // Stretches in both directions.
    long minDrawableWidth() override { return 4; }
    long maxDrawableWidth() override { return 1000; }
    long minDrawableHeight() override { return 4; }
    long maxDrawableHeight() override { return 1000; }
    bool fGrid { false };
    KelPoint fGridStep;
    bool gridIsShowing() const override { return fGrid; }
    void gridSize(KelPoint& size) override { size = fGridStep; }
};

class Dialog : public KelShell {
public:
    Dialog() { names()[this] = "shell"; }
    ~Dialog() override { names().erase(this); }
};

class DialogWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // F9 comes in order with the injected mouse: a step between two
        // moves of a tracking loop.
        if (message == WM_KEYDOWN && wParam == VK_F9) {
            if (fOnStep)
                fOnStep();
            return 0;
        }
        LRESULT result = 0;
        KelRef<KelView> view(fView ? fView : KelView::getCreateView());
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    KelView* fView { nullptr };
    // Run at an injected F9, between the events of a tracking loop.
    std::function<void()> fOnStep;
};

// Logs the selection signal (reason, the view named, the selected set) and
// the other signals by name.
class SignalLog : public KelProbeObject {
public:
    explicit SignalLog(KelContainer*& initiator) : fInitiator(initiator)
    {
        KelRRInfo& info = KelContainer::fRRInfo;
        listen(info.fSelectionSignal, &SignalLog::selection);
        listen(info.fCreatedSignal, &SignalLog::created);
        listen(info.fViewRemovedSignal, &SignalLog::removed);
        listen(info.fReorderStartSignal, &SignalLog::reorderStart);
        listen(info.fReorderEndSignal, &SignalLog::reorderEnd);
        listen(info.fResizedSignal, &SignalLog::resized);
        listen(info.fActivateSignal, &SignalLog::activate);
    }
    ~SignalLog() override
    {
        for (auto& [signal, callback] : fListened)
            signal->removeProbe(callback, this);
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(fLines);
        return taken;
    }
    std::string selectedSet() const
    {
        std::string text = "[";
        for (long i = 0; fInitiator && i < fInitiator->getNumSelect(); ++i)
            text += (i ? " " : "") + nameOf(fInitiator->getSelect(i));
        return text + "]";
    }

    std::vector<std::string> fLines;

private:
    using Callback = void (SignalLog::*)(KelProbeObject*);
    void listen(KelSignal& signal, Callback callback)
    {
        auto probe = static_cast<KelProbeCallback>(callback);
        signal.addProbe(probe, this, 1024);
        fListened.emplace_back(&signal, probe);
    }
    void selection(KelProbeObject*)
    {
        static const char* const reasons[] = { "none", "set changed", "changed", "added", "removed", "all removed",
                                               "view removed" };
        KelRRInfo& info = KelContainer::fRRInfo;
        fLines.push_back(std::string(reasons[info.getReason()]) + " " + nameOf(info.getSelectedView()) + " "
                         + selectedSet());
    }
    void created(KelProbeObject*) { fLines.push_back("created " + nameOf(KelContainer::fRRInfo.getCreatedView())); }
    void removed(KelProbeObject*) { fLines.push_back("gone " + nameOf(KelContainer::fRRInfo.getSelectedView())); }
    void reorderStart(KelProbeObject*) { fLines.push_back("reorder start"); }
    void reorderEnd(KelProbeObject*) { fLines.push_back("reorder end"); }
    void resized(KelProbeObject*) { fLines.push_back("resized"); }
    void activate(KelProbeObject*) { fLines.push_back("activate"); }

    KelContainer*& fInitiator;
    std::vector<std::pair<KelSignal*, KelProbeCallback>> fListened;
};

// shell (300 x 200, own window) > top (a free box over the whole shell) >
// a (10,10 - 50,40), b (60,10 - 100,40), c (110,10 - 150,40), inner (a free
// box at 10,60 - 150,150) > d (20,70 - 60,100); and e, hidden, at the end.
class RRDialog : public ShellWindowTest<Dialog, DialogWindow> {
public:
    void SetUp() override
    {
        openShell(300, 200);
        if (HasFatalFailure())
            return;
        fTop = add(fShell, new FreeBox("top"), KelRect(0, 0, 300, 200));
        fA = add(fTop, new Leaf("a"), KelRect(10, 10, 50, 40));
        fB = add(fTop, new Leaf("b"), KelRect(60, 10, 100, 40));
        fC = add(fTop, new Leaf("c"), KelRect(110, 10, 150, 40));
        fInner = add(fTop, new FreeBox("inner"), KelRect(10, 60, 150, 150));
        fD = add(fInner, new Leaf("d"), KelRect(20, 70, 60, 100));
        fE = add(fTop, new Leaf("e"), KelRect(200, 10, 240, 40));
        fE->hideView();
        fShell->setRearrangeMode(true);
        fInitiator = fShell;
        SetActiveWindow(fWindow.m_hWnd);
        SetFocus(fWindow.m_hWnd);
        pump();
        fLog.take();
        KelContainer::fRRInfo.fCompressCount = 0;
    }
    void TearDown() override { closeShell(); }

    template <class V>
    V* add(KelContainer* parent, V* view, const KelRect& bounds)
    {
        view->setBoundsValue(bounds);
        parent->insertChild(KelRef<KelView>(view));
        view->showView();
        return view;
    }
    static void step()
    {
        twInjectKey(VK_F9, TRUE);
        twInjectKey(VK_F9, FALSE);
    }
    static void pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Order of the container's children by name.
    static std::string order(KelContainer* container)
    {
        std::string text;
        for (long i = 0; i < container->numChildren(); ++i)
            text += (i ? " " : "") + nameOf(container->childView(i));
        return text;
    }
    std::string selected() const { return fLog.selectedSet(); }

    FreeBox* fTop { nullptr };
    FreeBox* fInner { nullptr };
    Leaf* fA { nullptr };
    Leaf* fB { nullptr };
    Leaf* fC { nullptr };
    Leaf* fD { nullptr };
    Leaf* fE { nullptr };
    KelContainer* fInitiator { nullptr };
    SignalLog fLog { fInitiator };
};

} // namespace rrtest
