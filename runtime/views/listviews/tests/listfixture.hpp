// The list window's tests' dialog: a controller view in a shell whose window
// runs the views' procedure and then the class library's, which reflects the
// list view's notifications to its window object, as a frame's does; the
// list controller with its list window, made as the view maps it; and the
// column and cell tables a mapper would send.
#pragma once

#include <extend.hpp>
#include <listctlr.hpp>
#include <listwnd.hpp>
#include <shell.hpp>

#include "tests/fixtures/shellwindow.hpp"

#include <keldata.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listtest {

class ListDialogWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        KelRef<KelView> view(fView ? fView : KelView::getCreateView());
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    KelView* fView { nullptr };
};

struct Column {
    const char* caption;
    int width { -1 };
    bool visible { true };
    int maxWidth { -1 };
    bool sizeToText { false };
};

// An indexed column table; `editor`, when given, becomes its editor
// description (the table takes it).
inline KelTable* columnTable(const Column& column, KelTable* editor = nullptr)
{
    auto* table = new KelTable(KEL_FIELD_COUNT);
    table->setLength(KEL_FIELD_COUNT);
    table->set(long(KEL_CAPTION_INDEX), KelData(KelString(column.caption)));
    table->set(long(KEL_WIDTH_INDEX), KelData(column.width));
    table->set(long(KEL_EDITABLE_INDEX), editor ? KelData(editor) : KelData(false));
    table->set(long(KEL_RESIZEABLE_INDEX), KelData(true));
    table->set(long(KEL_JUSIFICATION_INDEX), KelData(0));
    table->set(long(KEL_IS_VISIBLE_INDEX), KelData(column.visible));
    table->set(long(KEL_USE_ST_COLORS_INDEX), KelData(true));
    table->set(long(KEL_SIZE_TO_COLUMN_TEXT_INDEX), KelData(column.sizeToText));
    table->set(long(KEL_MAX_WIDTH_INDEX), KelData(column.maxWidth));
    return table;
}

inline KelTable* cellTable(const char* text, int image = -1)
{
    auto* table = new KelTable(3);
    table->setLength(3);
    table->set(1L, KelData(KelString(text)));
    table->set(2L, KelData(image));
    return table;
}

// An editor description: value type 14 with the tags, 1 a boolean, or
// any other type with an optional maximum length.
inline KelTable* editorTable(int type, const std::vector<const char*>& tags = {}, int maxLength = 0)
{
    auto* table = new KelTable(4);
    table->setLength(1);
    table->set(0L, KelData(type));
    for (const char* tag : tags) {
        table->setLength(table->getLength() + 1);
        table->set(table->getLength() - 1, KelData(KelString(tag)));
    }
    if (maxLength != 0) {
        table->setLength(3);
        table->set(2L, KelData(maxLength));
    }
    return table;
}

inline std::string itemText(CKelListCtrl& list, int row, int column)
{
    char text[300] {};
    list.GetItemText(row, column, text, sizeof text);
    return text;
}

inline std::vector<std::string> headerTexts(CKelListCtrl& list)
{
    std::vector<std::string> texts;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    for (int i = 0; header && i < header->GetItemCount(); ++i) {
        char text[64] {};
        LVCOLUMN lvc {};
        lvc.mask = LVCF_TEXT;
        lvc.pszText = text;
        lvc.cchTextMax = sizeof text;
        list.GetColumn(i, &lvc);
        texts.emplace_back(text);
    }
    return texts;
}

inline void pumpMessages()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

inline int queued(HWND window, UINT message)
{
    // Taken out to be counted, and put back in their order.
    std::vector<MSG> taken;
    MSG m;
    while (PeekMessage(&m, window, message, message, PM_REMOVE))
        taken.push_back(m);
    for (const MSG& t : taken)
        PostMessage(t.hwnd, t.message, t.wParam, t.lParam);
    return static_cast<int>(taken.size());
}

// A report-view list controller in a shown dialog; `local` may name further
// settings of the controller's description.
class ListDialog : public ShellWindowTest<KelShell, ListDialogWindow> {
protected:
    void SetUp() override
    {
        // The pictures do not depend on the fonts an earlier test chose.
        twSetFontRendering(TW_FONTS_BUILTIN);
        openShell(320, 200);
    }
    void TearDown() override
    {
        if (fView)
            fView->unmapParent();
        fView = nullptr;
        closeShell();
    }

    // Made as from a stored description; the columns given come before
    // the window exists. Answers the list window, or null.
    CKelListCtrl* openList(KelTable instance = KelTable(), const std::vector<KelTable*>& columns = {})
    {
        KelTable local;
        local.set(KelAtom("Controller Class"), KelData(KelAtom("KelListController")));
        local.set(KelAtom("Window Class"), KelData(KelAtom(WC_LISTVIEW)));
        KelProbeObject* made = KelMetaObject::createFromName(KelAtom("KelControllerView"), nullptr);
        fView = dynamic_cast<KelControllerView*>(made);
        if (!fView)
            return nullptr;
        fView->setProperties(instance, local, false);
        fController = dynamic_cast<KelListController*>(fView->getController());
        if (!fController)
            return nullptr;
        CKelListCtrl* list = fController->getListCtrl();
        for (std::size_t i = 0; list && i < columns.size(); ++i) {
            list->insertColumn(static_cast<int>(i), columns[i]);
            delete columns[i];
        }
        fShell->insertChild(KelRef<KelView>(fView));
        fView->showView();
        fView->setBoundsValue(KelRect(0, 0, 300, 180));
        fView->mapParent(fShell, nullptr, nullptr);
        fList = list;
        return fList && fList->m_hWnd ? fList : nullptr;
    }

    void addColumns(const std::vector<Column>& columns)
    {
        for (const Column& column : columns) {
            KelTable* table = columnTable(column);
            fList->insertColumn(static_cast<int>(fList->columnCount()), table);
            delete table;
        }
    }
    // One row of texts, one cell per logical column.
    void addRow(int row, const std::vector<const char*>& texts, bool selected = false)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            fList->insertCell(row, static_cast<int>(i), cellTable(texts[i]), selected);
    }
    LRESULT notify(NMHDR& header, UINT code)
    {
        header.hwndFrom = fList->m_hWnd;
        header.idFrom = static_cast<UINT_PTR>(GetWindowLong(fList->m_hWnd, GWL_ID));
        header.code = code;
        return fWindow.SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    KelControllerView* fView { nullptr };
    KelListController* fController { nullptr };
    CKelListCtrl* fList { nullptr };
};

} // namespace listtest
