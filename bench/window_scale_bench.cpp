// The window system at the scale of a real dialog and list: a box of N
// child edit controls made, laid out in a column and painted into its
// top-level window's surface, one placement at a time (as a view tree places
// its windows) and as one deferred batch; a list box filled with
// LB_ADDSTRING while its redrawing is off; and labels, as views and as plain
// records drawn with DrawText. Each beside the platform's own plain work in
// the same run: the bare child windows made and destroyed, the rows kept in
// a vector, the text drawn alone. Rows report items per second, so that a
// cost that grows with N shows as a falling rate.
#include "array.hpp"
#include "box.hpp"
#include "drawcontext.hpp"
#include "edit.hpp"
#include "enumvalue.hpp"
#include "listbox.hpp"
#include "shell.hpp"
#include "strtype.hpp"
#include "table.hpp"
#include "style.hpp"
#include "textview.hpp"

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/window.hpp>

#include "objects/benchrow.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRowHeight = 20;
constexpr int kRowGap = 4;

// A fresh window system with the built-in font, in a runtime directory of
// the benchmark's own, and a visible top-level window to draw into.
class Desk {
public:
    Desk(int width, int height)
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BenchDesk";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "BenchDesk", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~Desk()
    {
        DestroyWindow(fWindow);
        twResetWindows();
    }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;
    HWND window() const { return fWindow; }

private:
    HWND fWindow { nullptr };
};

// A box: a child window of the desk that holds the edits, destroyed with
// them, as a dialog's are.
HWND makeBox(HWND desk)
{
    return CreateWindowEx(0, "BenchDesk", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, desk, nullptr, nullptr,
                          nullptr);
}

// Each edit is made in a row of its own, as a tree of views makes its
// windows where its views stand before it lays them out.
std::vector<HWND> makeEdits(HWND parent, int n)
{
    std::vector<HWND> edits;
    edits.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        edits.push_back(CreateWindowEx(0, "EDIT", "text", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, i * kRowHeight, 100,
                                       kRowHeight, parent, nullptr, nullptr, nullptr));
    return edits;
}

// The baseline: the same child windows made, painted and destroyed with
// their box, never moved.
void BM_ChildWindowsMade(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Desk desk(400, 300);
    for (auto _ : state) {
        HWND box = makeBox(desk.window());
        makeEdits(box, n);
        UpdateWindow(desk.window());
        DestroyWindow(box);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChildWindowsMade)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Made, then each placed in its row with SetWindowPos, then painted.
void BM_ChildWindowsPlacedOneByOne(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Desk desk(400, 300);
    for (auto _ : state) {
        HWND box = makeBox(desk.window());
        std::vector<HWND> edits = makeEdits(box, n);
        for (int i = 0; i < n; ++i)
            SetWindowPos(edits[static_cast<std::size_t>(i)], nullptr, 8, 8 + i * (kRowHeight + kRowGap), 200,
                         kRowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow(desk.window());
        DestroyWindow(box);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChildWindowsPlacedOneByOne)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Made, then placed as one deferred batch, then painted.
void BM_ChildWindowsPlacedDeferred(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Desk desk(400, 300);
    for (auto _ : state) {
        HWND box = makeBox(desk.window());
        std::vector<HWND> edits = makeEdits(box, n);
        HDWP batch = BeginDeferWindowPos(n);
        for (int i = 0; i < n; ++i)
            batch = DeferWindowPos(batch, edits[static_cast<std::size_t>(i)], nullptr, 8,
                                   8 + i * (kRowHeight + kRowGap), 200, kRowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        EndDeferWindowPos(batch);
        UpdateWindow(desk.window());
        DestroyWindow(box);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChildWindowsPlacedDeferred)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

std::vector<std::string> rowTexts(int n)
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rows.push_back("Row " + std::to_string(i));
    return rows;
}

// A list box with its scroll bar filled with its redrawing off, then shown.
void BM_ListBoxFilled(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> rows = rowTexts(n);
    Desk desk(400, 300);
    for (auto _ : state) {
        HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0,
                                   200, 280, desk.window(), nullptr, nullptr, nullptr);
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        for (const std::string& row : rows)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(desk.window());
        DestroyWindow(list);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxFilled)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The baseline of a fill: the rows' texts copied into a vector of their own,
// as the list box keeps them.
void BM_RowsCopied(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> rows = rowTexts(n);
    for (auto _ : state) {
        std::vector<std::string> kept;
        for (const std::string& row : rows)
            kept.emplace_back(row.c_str());
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RowsCopied)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A 1 000-row list box, one row changed (deleted and inserted again), and
// the list painted.
void BM_ListBoxRowChanged(benchmark::State& state)
{
    const std::vector<std::string> rows = rowTexts(1000);
    Desk desk(400, 300);
    HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 200,
                               280, desk.window(), nullptr, nullptr, nullptr);
    for (const std::string& row : rows)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    UpdateWindow(desk.window());
    for (auto _ : state) {
        SendMessage(list, LB_DELETESTRING, 3, 0);
        SendMessage(list, LB_INSERTSTRING, 3, reinterpret_cast<LPARAM>("Row 3"));
        UpdateWindow(desk.window());
    }
    DestroyWindow(list);
}
BENCHMARK(BM_ListBoxRowChanged)->Unit(benchmark::kMicrosecond);

// The platform's own work for one row: its rectangle invalidated and the
// list painted.
void BM_ListBoxOneRowRepainted(benchmark::State& state)
{
    const std::vector<std::string> rows = rowTexts(1000);
    Desk desk(400, 300);
    HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 200,
                               280, desk.window(), nullptr, nullptr, nullptr);
    for (const std::string& row : rows)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    UpdateWindow(desk.window());
    for (auto _ : state) {
        RECT rect {};
        SendMessage(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect));
        InvalidateRect(list, &rect, TRUE);
        UpdateWindow(desk.window());
    }
    DestroyWindow(list);
}
BENCHMARK(BM_ListBoxOneRowRepainted)->Unit(benchmark::kMicrosecond);

// The plain label: a text and its rectangle, measured and drawn with
// DrawText into a memory context.
struct LabelRecord {
    std::string text;
    RECT rect;
};

void BM_LabelRecordsDrawn(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Desk desk(400, 300);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 40);
    HGDIOBJ old = SelectObject(memory, bitmap);
    ReleaseDC(nullptr, screen);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            LabelRecord label { "Label " + std::to_string(i), RECT { 0, 0, 0, 0 } };
            DrawText(memory, label.text.c_str(), -1, &label.rect, DT_CALCRECT | DT_SINGLELINE);
            DrawText(memory, label.text.c_str(), -1, &label.rect, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
            benchmark::DoNotOptimize(label.rect);
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LabelRecordsDrawn)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Lock files that ended processes left in the runtime directory: `count`
// of them while the object lives.
class LeftFiles {
public:
    explicit LeftFiles(int count)
    {
        const char* directory = std::getenv("TW_RUNTIME_DIR");
        for (int i = 0; i < count && directory; ++i) {
            fPaths.push_back(std::string(directory) + "/tw-window-tag-" + std::to_string(500 + i));
            if (FILE* f = std::fopen(fPaths.back().c_str(), "w"))
                std::fclose(f);
        }
    }
    ~LeftFiles()
    {
        for (const std::string& path : fPaths)
            std::remove(path.c_str());
    }
    LeftFiles(const LeftFiles&) = delete;
    LeftFiles& operator=(const LeftFiles&) = delete;

private:
    std::vector<std::string> fPaths;
};

// The views' label: made, given its text, sized to it and drawn into a
// memory context; with an empty runtime directory and with one holding a
// thousand files that ended processes left.
void BM_TextViewsDrawn(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    LeftFiles left(static_cast<int>(state.range(1)));
    Desk desk(400, 300);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    {
        KelDC memory(KelPoint(200, 40));
        HDC dc = memory.getSystemContext();
        for (auto _ : state) {
            for (int i = 0; i < n; ++i) {
                KelTextView label;
                label.setLabel(KelString(("Label " + std::to_string(i)).c_str()));
                label.computeDesired();
                const KelRect bounds(0, 0, label.desiredDrawableWidth(), label.desiredDrawableHeight());
                label.setBoundsValue(bounds);
                label.setHDC(dc);
                label.draw(bounds);
                label.setHDC(nullptr);
            }
        }
    }
    KelStyle::deleteStyleList();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TextViewsDrawn)->Args({ 100, 0 })->Args({ 1000, 0 })->Args({ 1000, 1000 })->Unit(benchmark::kMillisecond);

KelView* gTopView = nullptr;

LRESULT CALLBACK viewsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    KelRef<KelView> view(gTopView);
    if (gTopView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

void takeApart(KelView* view)
{
    auto* container = dynamic_cast<KelContainer*>(view);
    while (container && container->numChildren() > 0) {
        KelRef<KelView> child = container->deleteChild(0L);
        takeApart(child);
    }
}

// A box of N labels and N edit controls built in a shell of its own window,
// mapped (the edits get their windows), laid out in a column and painted.
void BM_ViewsBoxOfEditsAndLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    twResetWindows();
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    WNDCLASS wc {};
    wc.lpfnWndProc = viewsProc;
    wc.lpszClassName = "BenchViews";
    RegisterClass(&wc);
    for (auto _ : state) {
        HWND window = CreateWindowEx(0, "BenchViews", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                     nullptr, nullptr);
        CWnd wnd;
        wnd.Attach(window);
        auto* top = new KelShell;
        top->incrementRefCount();
        top->isOwnWindow(true);
        top->setCWnd(&wnd);
        top->setBoundsValue(KelRect(0, 0, 400, 300));
        top->showView();
        gTopView = top;
        KelRef<KelBox> box(new KelBox);
        for (int i = 0; i < n; ++i) {
            auto* label = new KelTextView;
            label->setLabel(KelString(("Label " + std::to_string(i)).c_str()));
            box->insertChild(KelRef<KelView>(label));
            box->insertChild(KelRef<KelView>(new KelStringType));
        }
        top->insertChild(KelRef<KelView>(static_cast<KelBox*>(box)));
        box->showView();
        box->mapParent(top, nullptr, nullptr);
        box->setBounds(KelRect(0, 0, 400, n * 2 * kRowHeight), true, true, false);
        UpdateWindow(window);
        box->unmapParent();
        gTopView = nullptr;
        takeApart(top);
        top->decrementRefCount();
        wnd.Detach();
        DestroyWindow(window);
    }
    KelStyle::deleteStyleList();
    twResetWindows();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ViewsBoxOfEditsAndLabels)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A views list box over an array of rows in a container of its own window.
class ViewsList {
public:
    ViewsList()
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        WNDCLASS wc {};
        wc.lpfnWndProc = viewsProc;
        wc.lpszClassName = "BenchViewsList";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "BenchViewsList", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 400, 300));
        fTop->showView();
        gTopView = fTop;
        fEditor = new KelEditor;
        fEditor->incrementRefCount();
    }
    ~ViewsList()
    {
        drop();
        fEditor->decrementRefCount();
        gTopView = nullptr;
        takeApart(fTop);
        fTop->decrementRefCount();
        fWnd.Detach();
        DestroyWindow(fWindow);
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    ViewsList(const ViewsList&) = delete;
    ViewsList& operator=(const ViewsList&) = delete;

    KelListbox& make()
    {
        KelTable instance;
        instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
        instance.set(KelAtom("Element Type"), KelData(KelAtom("BenchRow")));
        instance.set(KelAtom("String Field Name"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Selection Type"),
                     KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Selection Type")), 0)));
        KelTable local;
        fList = new KelListbox;
        fList->setProperties(instance, local, false);
        fTop->insertChild(KelRef<KelView>(fList));
        fList->showView();
        fList->mapParent(fTop, nullptr, nullptr);
        fList->setBounds(KelRect(0, 0, 200, 280), true, true, false);
        fList->setEditor(fEditor);
        return *fList;
    }
    void drop()
    {
        if (!fList)
            return;
        fList->setEditor(nullptr);
        fList->unmapParent();
        KelRef<KelView> gone = fTop->deleteChild(KelRef<KelView>(fList));
        fList = nullptr;
    }
    HWND window() const { return fWindow; }

private:
    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    KelListbox* fList { nullptr };
    KelEditor* fEditor { nullptr };
};

KelRef<KelObjectDataArray> rowArray(int n)
{
    KelRef<KelObjectDataArray> array(new KelObjectDataArray);
    for (int i = 0; i < n; ++i) {
        auto* row = new BenchRow;
        row->fName = ("Row " + std::to_string(i)).c_str();
        array->addData(KelData(static_cast<const KelProbeObject*>(row)));
    }
    return array;
}

// A views list box made and filled from an array, then painted; beside
// BM_ListBoxFilled.
void BM_ViewsListboxFilled(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ViewsList views;
    KelRef<KelObjectDataArray> array = rowArray(n);
    for (auto _ : state) {
        KelListbox& list = views.make();
        list.invalidate(array);
        UpdateWindow(views.window());
        if (list.getItemCount() != n)
            state.SkipWithError("the list was not filled");
        views.drop();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ViewsListboxFilled)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One row of a 1 000-row views list replaced, and the list painted; beside
// BM_ListBoxOneRowRepainted.
void BM_ViewsListRowChanged(benchmark::State& state)
{
    ViewsList views;
    KelRef<KelObjectDataArray> array = rowArray(1000);
    KelListbox& list = views.make();
    list.invalidate(array);
    if (list.getItemCount() != 1000)
        state.SkipWithError("the list was not filled");
    UpdateWindow(views.window());
    for (auto _ : state) {
        list.setItem(3, "Row 3");
        UpdateWindow(views.window());
    }
    views.drop();
}
BENCHMARK(BM_ViewsListRowChanged)->Unit(benchmark::kMicrosecond);

} // namespace

// The benchmark's windows meet in a runtime directory of their own, so that
// what other programs left in the user's does not count.
int main(int argc, char** argv)
{
    char directory[] = "/tmp/tw-window-bench-XXXXXX";
    if (!mkdtemp(directory))
        return 1;
    setenv("TW_RUNTIME_DIR", directory, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string command = std::string("rm -rf ") + directory;
    return std::system(command.c_str()) == 0 ? 0 : 1;
}
