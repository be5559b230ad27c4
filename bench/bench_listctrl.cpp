// The report list against the plain list view of the same run: filling 100,000 rows of
// 5 columns (text cells, then a mix of cell kinds) inside WM_SETREDRAW FALSE, unfolding
// and folding a node of 1,000 children in trees of 10,000 and 100,000 rows, and one
// repaint of a visible page. Prints figures and ratios only.
#include <Orvale.h>
#include "BenchClock.h"
#include <stdio.h>
#include <algorithm>

namespace {

// FillMixed addresses columns 1 to 4 by number and the record lookup cycles through the same four,
// so a smaller value would send those calls to columns that don't exist.
const int kColumns = 5;
// BuildTree and PlainUnfoldFold both use this count, which makes the tree and the plain list move
// the same number of rows.
const int kChildren = 1000;

void AddColumns(CListCtrl& list) {
    for (int c = 0; c < kColumns; ++c) list.InsertColumn(c, L"Column", LVCFMT_LEFT, 110);
}

// Takes the base class, so that a plain list and a ZuListCtrl get the same style, rectangle and
// columns and differ only in their own code.
BOOL MakeList(CListCtrl& list, CWnd& parent, int id) {
    if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 600, 500), &parent, id))
        return FALSE;
    AddColumns(list);
    return TRUE;
}

// Text rows through the list's own InsertItem and SetItemText (plain or ZuListCtrl).
template <class List>
double FillText(List& list, int rows) {
    const double t0 = Now();
    list.SetRedraw(FALSE);
    for (int r = 0; r < rows; ++r) {
        // List is a template parameter because CListCtrl's InsertItem and SetItemText are not
        // virtual: through a CListCtrl reference, a ZuListCtrl would be timed with the plain
        // control's functions.
        list.InsertItem(r, L"row text");
        for (int c = 1; c < kColumns; ++c) list.SetItemText(r, c, L"cell text");
    }
    // Switching redraw back on is inside the timed span, but no repaint is forced here; painting
    // is measured by TimeRepaint.
    list.SetRedraw(TRUE);
    return Now() - t0;
}

double FillMixed(ZuListCtrl& list, int rows, CStringArray* choices) {
    const double t0 = Now();
    list.SetRedraw(FALSE);
    for (int r = 0; r < rows; ++r) {
        list.InsertItem(r, L"row text");
        // The values depend on the row, so neighbouring rows differ: row 7 passes 1 here, 7 to
        // UpdateProgress and 1 as the last combo box argument.
        list.SetCheckbox(r, 1, r & 1);
        list.SetProgress(r, 2);
        // Stays within 0 to 100: row 100 gives 100 and row 101 starts again at 0.
        list.UpdateProgress(r, 2, r % 101);
        // One array serves every row; main declares it before the lists, so it outlives them.
        list.SetComboBox(r, 3, TRUE, choices, 5, r % 3);
        list.SetItemText(r, 4, L"cell text");
        list.SetBold(r, 4, TRUE);
    }
    list.SetRedraw(TRUE);
    return Now() - t0;
}

// N rows: roots, one of them (in the middle) with kChildren folded children.
CTreeItem* BuildTree(ZuListCtrl& list, int rows) {
    list.SetTreeSubItem(0);
    list.SetRedraw(FALSE);
    CTreeItem* big = NULL;
    for (int r = 0; r < rows; ++r) {
        CTreeItem* root = new CTreeItem(r);
        // With 10,000 rows the node is root 5000, so half of the list lies below it and has to
        // make room when it unfolds.
        if (r == rows / 2) {
            big = root;
            for (int c = 0; c < kChildren; ++c) root->AddTail(new CTreeItem(c));
            // The children are attached and the node is folded before it is inserted, so the list
            // starts with the roots as its rows.
            root->SetCollapseExpand(TRUE);
        }
        list.InsertItem(root);
    }
    list.SetRedraw(TRUE);
    return big;
}

double TimeRepaint(CWnd& wnd, int rounds) {
    // One untimed repaint first, so that work done only on the first paint stays out of the
    // average.
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const double t0 = Now();
    for (int i = 0; i < rounds; ++i) wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // GDI may still hold batched calls when the last RedrawWindow returns; the flush puts them
    // inside the measured time.
    GdiFlush();
    return (Now() - t0) / rounds;
}

// The plain list inserting and deleting kChildren rows in the middle, as an unfold and a fold do.
void PlainUnfoldFold(CListCtrl& list, double& unfold, double& fold) {
    // The row just below the middle one: 5001 for 10,000 rows, which is where the children of root
    // 5000 appear in the tree.
    const int at = list.GetItemCount() / 2 + 1;
    double t0 = Now();
    list.SetRedraw(FALSE);
    // Ascending positions, 5001 to 6000 in that example, so each new row lands after the previous
    // one.
    for (int c = 0; c < kChildren; ++c) list.InsertItem(at + c, L"");
    list.SetRedraw(TRUE);
    unfold = Now() - t0;
    t0 = Now();
    list.SetRedraw(FALSE);
    // Runs from the last row back, because a deletion moves up the rows below it. Counting upwards
    // would skip every second row and remove others in their place.
    for (int c = kChildren - 1; c >= 0; --c) list.DeleteItem(at + c);
    list.SetRedraw(TRUE);
    fold = Now() - t0;
}

}  // namespace

int main(int argc, char** argv) {
    // The argument changes the fill and record tests only; the tree test has its own two sizes and
    // the repaint test uses 200 rows.
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    CWnd parent;
    // The parent is visible and larger than the 600 x 500 lists, so they can really paint and are
    // not clipped.
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 620, 520, NULL, NULL)) return 1;
    CStringArray choices;
    choices.Add(L"first");
    choices.Add(L"second");
    choices.Add(L"third");

    printf("filling %d rows x %d columns inside WM_SETREDRAW FALSE\n", rows, kColumns);
    // Best of three rounds each, taken in turn, so that neither side gets the warm caches.
    double plain = 1e9, text = 1e9, mixed = 1e9, release = 1e9, plainRelease = 1e9;
    // The best times are minimums, so a round disturbed by other work on the machine doesn't count
    // unless all three were.
    for (int round = 0; round < 3; ++round) {
        {
            CListCtrl list;
            MakeList(list, parent, 1);
            plain = std::min(plain, FillText(list, rows));
            // Destruction has its own clock, started after the fill, so it doesn't lower the rows
            // per second.
            const double t0 = Now();
            list.DestroyWindow();
            plainRelease = std::min(plainRelease, Now() - t0);
        }
        {
            ZuListCtrl list;
            MakeList(list, parent, 2);
            text = std::min(text, FillText(list, rows));
            list.DestroyWindow();
        }
        {
            ZuListCtrl list;
            MakeList(list, parent, 3);
            mixed = std::min(mixed, FillMixed(list, rows, &choices));
            const double t0 = Now();
            list.DestroyWindow();
            release = std::min(release, Now() - t0);
        }
    }
    printf("  destroying the window with %d rows: mixed cells %.1f ms, plain list view %.1f ms (the list view's "
           "per-row delete notifications, then the arrays)\n",
           rows, release * 1000, plainRelease * 1000);
    printf("  plain list view    %8.0f rows/s  (%.2f s)\n", rows / plain, plain);
    // The ratio compares times, not rates, so above 1 means slower than the plain list: 0.30 s
    // against 0.20 s prints 1.50x.
    printf("  ZuListCtrl, text   %8.0f rows/s  (%.2f s)  ratio %.2fx\n", rows / text, text, text / plain);
    printf("  ZuListCtrl, mixed  %8.0f rows/s  (%.2f s)  ratio %.2fx\n", rows / mixed, mixed, mixed / plain);

    // Where the time of a text row goes beyond the plain control's work.
    {
        const double t0 = Now();
        // Each array is released before the next is made, so this times the allocate and release
        // pair alone, without a growing heap.
        for (int r = 0; r < rows; ++r) XLISTCTRLDATA::DeleteArray(XLISTCTRLDATA::NewArray(kColumns));
        const double records = Now() - t0;
        ZuListCtrl list;
        MakeList(list, parent, 4);
        list.SetRedraw(FALSE);
        // A small list is enough for the lookups, and filling it happens before their clock
        // starts.
        for (int r = 0; r < 1000; ++r) list.InsertItem(r, L"x");
        const double t1 = Now();
        // Cycles over the 1,000 rows and the four columns that FillText sets: r = 1003 looks up
        // row 3, column 4.
        for (int r = 0; r < rows; ++r) list.GetCellData(r % 1000, 1 + r % 4);
        const double lookups = Now() - t1;
        list.SetRedraw(TRUE);
        printf("  of which: cell records (allocate and release 5 per row) %.0f ms; one record lookup "
               "(row's array + column count) %.2f us, %d per row of text\n",
               records * 1000, lookups / rows * 1e6, kColumns - 1);
        list.DestroyWindow();
    }

    printf("unfold and fold a node of %d children\n", kChildren);
    const int sizes[] = {10000, 100000};
    double unfoldAt[2] = {0, 0}, foldAt[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ZuListCtrl list;
        MakeList(list, parent, 10 + i);
        CTreeItem* big = BuildTree(list, sizes[i]);
        // Read before the first toggle and used for both: the children appear below the node, so
        // its own row doesn't move.
        const int row = big->GetIndex();
        double t0 = Now();
        list.ToggleTreeItem(row);
        unfoldAt[i] = Now() - t0;
        // Read between the two timed toggles. For the first tree, 11,000 here shows that the
        // children really appeared.
        const int shown = list.GetItemCount();
        t0 = Now();
        list.ToggleTreeItem(row);
        foldAt[i] = Now() - t0;
        CListCtrl plainList;
        MakeList(plainList, parent, 20 + i);
        FillText(plainList, sizes[i]);
        double plainUnfold, plainFold;
        PlainUnfoldFold(plainList, plainUnfold, plainFold);
        printf("  %6d rows: unfold %.1f ms (%d rows shown), fold %.1f ms; plain list view inserting/deleting "
               "the same rows %.1f / %.1f ms\n",
               sizes[i], unfoldAt[i] * 1000, shown, foldAt[i] * 1000, plainUnfold * 1000, plainFold * 1000);
        plainList.DestroyWindow();
        list.DestroyWindow();
    }
    // A cost in step with the row count gives about 10x, for example 2 ms growing to 20 ms.
    printf("  growth from 10,000 to 100,000 rows (10x): unfold %.1fx, fold %.1fx (100x would be the square)\n",
           unfoldAt[1] / unfoldAt[0], foldAt[1] / foldAt[0]);

    {
        ZuListCtrl list;
        MakeList(list, parent, 30);
        FillMixed(list, 200, &choices);
        list.SetCurSel(1);
        CListCtrl plainList;
        MakeList(plainList, parent, 31);
        FillText(plainList, 200);
        // Both lists cover the same rectangle of the parent, so only the one being measured may be
        // visible.
        plainList.ShowWindow(SW_HIDE);
        const double mixedPage = TimeRepaint(list, 20);
        list.ShowWindow(SW_HIDE);
        plainList.ShowWindow(SW_SHOW);
        const double plainPage = TimeRepaint(plainList, 20);
        printf("repaint of one visible page (%d rows): mixed cells %.2f ms, plain text %.2f ms, ratio %.2fx\n",
               list.GetCountPerPage(), mixedPage * 1000, plainPage * 1000, mixedPage / plainPage);
        plainList.DestroyWindow();
        list.DestroyWindow();
    }
    parent.DestroyWindow();
    return 0;
}
