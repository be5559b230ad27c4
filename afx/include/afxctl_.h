// Menus, image lists and the wrappers of the standard and common controls: thin
// classes over the controls' messages, with owner-draw hooks reflected from the parent.
#pragma once

#include "afxwnd_.h"
#include <richedit.h>

// A menu handle. The destructor destroys a menu that is still attached.
class AFX_CORE_API CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    HMENU m_hMenu;

    CMenu();
    virtual ~CMenu();

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const;
    // Two objects are equal when they hold the same handle, so a wrapper with no menu compares
    // equal to any other wrapper with none.
    BOOL operator==(const CMenu& menu) const { return menu.m_hMenu == m_hMenu; }
    BOOL operator!=(const CMenu& menu) const { return menu.m_hMenu != m_hMenu; }

    static CMenu* PASCAL FromHandle(HMENU hMenu);
    static CMenu* PASCAL FromHandlePermanent(HMENU hMenu);
    static void PASCAL DeleteTempMap();
    // An attached menu is destroyed with this object. Detach first when something else is to own
    // the handle, for example a window the menu was set on, because Windows destroys a window's
    // menu together with the window.
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Looks the menu up along the resource chain: the host, then the libraries.
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    BOOL DestroyMenu();

    // The flags decide what the other two arguments mean: with MF_POPUP nIDNewItem carries the
    // handle of the submenu instead of a command id, and with MF_OWNERDRAW lpszNewItem is a value
    // of the program's own rather than text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    // For an item that opens a submenu, RemoveMenu only unhooks it and the submenu handle stays
    // valid, so someone must still destroy it. DeleteMenu destroys the submenu as well. In both,
    // nPosition is a command id unless nFlags holds MF_BYPOSITION.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);

    UINT GetMenuItemCount() const;
    // In Win32 an item that opens a submenu has no id of its own here and gives (UINT)-1, so test
    // for that value before treating the result as a command.
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    CMenu* GetSubMenu(int nPos) const;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
    BOOL SetMenuInfo(LPCMENUINFO lpcmi);
    BOOL GetMenuInfo(LPMENUINFO lpcmi) const;
    BOOL SetMenuContextHelpId(DWORD dwContextHelpId);
    DWORD GetMenuContextHelpId() const;
    // With TPM_RETURNCMD the chosen command (0 for none) instead of a success flag.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
    BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);

    // Owner-drawn items of a permanent menu, called from the owner window's handlers.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

// An image list handle. The destructor deletes a list that is still attached.
class AFX_CORE_API CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    HIMAGELIST m_hImageList;

    CImageList();
    virtual ~CImageList();

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const;
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy);
    BOOL Create(CImageList* pImageList);
    BOOL DeleteImageList();

    int GetImageCount() const;
    BOOL SetImageCount(UINT uNewCount);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    BOOL GetIconSize(int* cx, int* cy) const;

    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // An image list copies the picture of an icon it is given, so the caller still owns hIcon and
    // may destroy it afterwards.
    int Add(HICON hIcon);
    BOOL Remove(int nImage);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon);
    // The icon is a new one made from the image, separate from the list; the caller has to release
    // it with DestroyIcon.
    HICON ExtractIcon(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);
    // ptOrigin: the offset inside the image; sz 0 x 0 draws the whole image.
    BOOL DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle = ILD_NORMAL,
                      DWORD dwRop = SRCCOPY, COLORREF rgbBack = CLR_DEFAULT, COLORREF rgbFore = CLR_DEFAULT);
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);
    // nOverlay is a one-based slot, not an image index. The overlay shows when the same slot goes
    // into the drawing style through INDEXTOOVERLAYMASK.
    BOOL SetOverlayImage(int nImage, int nOverlay);
    // The steps of a drag depend on their order: BeginDrag makes the drag image, DragEnter shows
    // it over a window, DragMove follows the mouse, then DragLeave and EndDrag take it down. The
    // later steps are static because Windows keeps one current drag image, not one for each list.
    BOOL BeginDrag(int nImage, CPoint ptHotSpot);
    static void PASCAL EndDrag();
    static BOOL PASCAL DragMove(CPoint pt);
    // The point counts from the upper-left corner of the window, borders and caption included, not
    // from its client area. While the window is locked its normal painting is held back, so call
    // DragLeave, or hide the image with DragShowNolock, before updating it.
    static BOOL PASCAL DragEnter(CWnd* pWndLock, CPoint point);
    static BOOL PASCAL DragLeave(CWnd* pWndLock);
    static BOOL PASCAL DragShowNolock(BOOL bShow);
    BOOL SetDragCursorImage(int nDrag, CPoint ptHotSpot);
};

// Shows text or a picture. The picture setters take effect only when the control's style names the
// same kind of picture, such as SS_ICON, SS_BITMAP or SS_ENHMETAFILE.
class AFX_CORE_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    // The default id 0xFFFF is -1 in 16 bits, the usual id of static controls that nobody needs to
    // look up. Pass a real id when the parent has to find this one or tell its messages apart.
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon, 0); }
    HICON GetIcon() const { return (HICON)SendMessage(STM_GETICON, 0, 0); }
    // The return value is the picture shown before, or NULL. It is handed back so that the caller
    // can release it; dropping it loses the last reference if nothing else holds the handle.
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0); }
    HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)SendMessage(STM_SETIMAGE, IMAGE_CURSOR, (LPARAM)hCursor); }
    HCURSOR GetCursor() { return (HCURSOR)SendMessage(STM_GETIMAGE, IMAGE_CURSOR, 0); }
    HENHMETAFILE SetEnhMetaFile(HENHMETAFILE hMetaFile) {
        return (HENHMETAFILE)SendMessage(STM_SETIMAGE, IMAGE_ENHMETAFILE, (LPARAM)hMetaFile);
    }
    HENHMETAFILE GetEnhMetaFile() const { return (HENHMETAFILE)SendMessage(STM_GETIMAGE, IMAGE_ENHMETAFILE, 0); }
    // SS_OWNERDRAW: called for the WM_DRAWITEM its parent reflects.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Windows sends WM_DRAWITEM to the parent, not to the control. The parent passes it back
    // through this override, which is how it reaches DrawItem; a derived class that overrides this
    // method too must call the base or its DrawItem is no longer reached.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Push buttons, check boxes, radio buttons and group boxes are the same window class and differ in
// the type bits of their style, so which of these methods has an effect depends on that type.
class AFX_CORE_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // A set of BST_ bits, not one value: the check state sits in the lowest two bits, with pushed
    // and focus bits above them. A checked button that has the focus is therefore not equal to
    // BST_CHECKED; mask the result, or use GetCheck.
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE, 0, 0); }
    // Changes only the pressed look. No click is generated, so the parent gets no BN_CLICKED.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight, 0); }
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK, 0, 0); }
    // 0 is unchecked, 1 checked and 2 indeterminate for three-state buttons. The parent is not
    // notified, and setting one radio button does not clear the others of its group; the caller
    // does that.
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, nCheck, 0); }
    // The type bits (BS_PUSHBUTTON ... BS_OWNERDRAW) of the style.
    UINT GetButtonStyle() const { return (UINT)GetStyle() & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // BM_SETIMAGE returns the image used before, whose release stays with the caller. Icon and
    // bitmap are separate kinds, so GetIcon does not report a picture set with SetBitmap.
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
    HICON GetIcon() const { return (HICON)SendMessage(BM_GETIMAGE, IMAGE_ICON, 0); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0); }
    HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)SendMessage(BM_SETIMAGE, IMAGE_CURSOR, (LPARAM)hCursor); }
    HCURSOR GetCursor() { return (HCURSOR)SendMessage(BM_GETIMAGE, IMAGE_CURSOR, 0); }
    // BS_OWNERDRAW: called for the WM_DRAWITEM its parent reflects.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Sends the EM_ messages of the standard edit control. Positions are zero-based character indexes
// into the whole text, line breaks included, and the methods that deal in lines matter for
// multi-line edits.
class AFX_CORE_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO, 0, 0); }
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT, 0, 0); }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified, 0); }
    void GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, (LPARAM)lpRect); }
    // Both ends share one DWORD, the start in the low word and the end in the high word:
    // characters 3 to 7 give 0x00070003. Positions beyond 65535 do not fit, so longer texts need
    // the overload with two ints.
    DWORD GetSel() const { return (DWORD)SendMessage(EM_GETSEL, 0, 0); }
    void GetSel(int& nStartChar, int& nEndChar) const {
        SendMessage(EM_GETSEL, (WPARAM)&nStartChar, (LPARAM)&nEndChar);
    }
    // For multi-line edits. The memory still belongs to the control, so it must not be freed while
    // the control uses it. To replace it, get the old handle, free it and pass a new LocalAlloc
    // block to SetHandle, which also drops the undo buffer and clears the modified flag.
    HLOCAL GetHandle() const { return (HLOCAL)SendMessage(EM_GETHANDLE, 0, 0); }
    void SetHandle(HLOCAL hBuffer) { SendMessage(EM_SETHANDLE, (WPARAM)hBuffer, 0); }
    void SetMargins(UINT nLeft, UINT nRight) {
        // Both flags are given so that both halves of the value count, left in the low word and
        // right in the high word: margins of 4 and 8 travel as 0x00080004. With one flag missing,
        // that side would keep its old margin.
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
    }
    DWORD GetMargins() const { return (DWORD)SendMessage(EM_GETMARGINS, 0, 0); }
    // Limits what the user can type or paste. Text set by the program may be longer, and text
    // already present is not cut. LimitText below sends the same message under its older name.
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax, 0); }
    UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT, 0, 0); }
    CPoint PosFromChar(UINT nChar) const { return CPoint((LPARAM)SendMessage(EM_POSFROMCHAR, nChar, 0)); }
    int CharFromPos(CPoint pt) const { return (int)SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }
    // The line into the buffer; the first WORD of the buffer holds its size on entry.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const {
        // EM_GETLINE writes no terminating null. The return value is the number of characters
        // copied and 0 when there is no such line, so use it to end the string.
        return (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
    }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
    // Concerns the text as the program reads it back, not how it looks: with bAddEOL the breaks
    // made by word wrap appear in it as CR CR LF.
    BOOL FmtLines(BOOL bAddEOL) { return (BOOL)SendMessage(EM_FMTLINES, bAddEOL, 0); }
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, nChars, 0); }
    // The grey hint an empty edit shows.
    BOOL SetCueBanner(LPCWSTR lpszText, BOOL fDrawWhenFocused = FALSE) {
        // The message takes UTF-16 text whatever character set the program is built for, which is
        // why the parameter is LPCWSTR and not LPCTSTR. It serves single-line edits.
        return (BOOL)SendMessage(EM_SETCUEBANNER, fDrawWhenFocused, (LPARAM)lpszText);
    }
    BOOL GetCueBanner(LPWSTR lpszText, int cchText) const {
        return (BOOL)SendMessage(EM_GETCUEBANNER, (WPARAM)lpszText, cchText);
    }
    CString GetCueBanner() const;
    // -1 asks for the line where the selection starts, or the caret's line when nothing is
    // selected.
    int LineFromChar(int nIndex = -1) const { return (int)SendMessage(EM_LINEFROMCHAR, nIndex, 0); }
    int LineIndex(int nLine = -1) const { return (int)SendMessage(EM_LINEINDEX, nLine, 0); }
    int LineLength(int nLine = -1) const { return (int)SendMessage(EM_LINELENGTH, nLine, 0); }
    // The message wants the horizontal amount in wParam and the vertical one in lParam, the
    // reverse of the parameter order here. Both are relative to the present position.
    void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, nChars, nLines); }
    // With nothing selected the text goes in at the caret. Unless bCanUndo is TRUE, Undo cannot
    // take the replacement back.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
        SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
    }
    // 0 turns hiding off and shows the typed text. The control does not repaint by itself, so
    // invalidate it to make the change visible.
    void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch, 0); }
    void SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, (LPARAM)lpRect); }
    // Sets the same formatting rectangle as SetRect but leaves out the repaint; the caller redraws
    // when it is ready.
    void SetRectNP(LPCRECT lpRect) { SendMessage(EM_SETRECTNP, 0, (LPARAM)lpRect); }
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        // The start is the low word and the end the high word, the same packing that the DWORD
        // form of GetSel returns, so that value can be passed straight back here.
        SendMessage(EM_SETSEL, LOWORD(dwSelection), HIWORD(dwSelection));
        if (!bNoScroll) SendMessage(EM_SCROLLCARET, 0, 0);
    }
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
        // 0 and -1 select the whole text, and a start of -1 removes the selection. EM_SETSEL does
        // not scroll, so the caret is brought into view by a second message unless the caller asks
        // for the view to stay put.
        SendMessage(EM_SETSEL, nStartChar, nEndChar);
        if (!bNoScroll) SendMessage(EM_SCROLLCARET, 0, 0);
    }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
        return (BOOL)SendMessage(EM_SETTABSTOPS, nTabStops, (LPARAM)rgTabStops);
    }
    // No stops at all puts the default spacing back, one stop every 32 dialog units.
    void SetTabStops() { SendMessage(EM_SETTABSTOPS, 0, 0); }
    // A count of 1 means one distance repeated along the line, not a single stop. The control
    // reads the value through the address during the call, so a temporary is good enough.
    // Distances are dialog units, and the text already shown must be invalidated to follow.
    BOOL SetTabStops(const int& cxEachStop) { return (BOOL)SendMessage(EM_SETTABSTOPS, 1, (LPARAM)&cxEachStop); }
    // The edit control remembers one step, and undoing is itself a step, so a second call brings
    // the undone change back.
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO, 0, 0); }
    void Clear() { SendMessage(WM_CLEAR, 0, 0); }
    void Copy() { SendMessage(WM_COPY, 0, 0); }
    void Cut() { SendMessage(WM_CUT, 0, 0); }
    void Paste() { SendMessage(WM_PASTE, 0, 0); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly, 0); }
    int GetFirstVisibleLine() const { return (int)SendMessage(EM_GETFIRSTVISIBLELINE, 0, 0); }
    TCHAR GetPasswordChar() const { return (TCHAR)SendMessage(EM_GETPASSWORDCHAR, 0, 0); }
};

// Shares many EM_ messages with CEdit but is a separate class. Where the old messages pack
// positions into 16 bits, the extended ones (EM_EXGETSEL, EM_EXSETSEL, EM_EXLINEFROMCHAR) are
// used, so long texts keep exact positions.
class AFX_CORE_API CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    // Loads the rich edit library (version 2 or later) on first use.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO, 0, 0); }
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT, 0, 0); }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified, 0); }
    void GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, (LPARAM)lpRect); }
    void SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, (LPARAM)lpRect); }
    CPoint GetCharPos(long lChar) const;
    // wOp says how dwFlags combines with the present options: ECOOP_SET replaces them, ECOOP_OR
    // adds, ECOOP_AND keeps only those given and ECOOP_XOR flips them.
    void SetOptions(WORD wOp, DWORD dwFlags) { SendMessage(EM_SETOPTIONS, wOp, dwFlags); }
    // Wraps the text for the device (a printer, say) at lLineWidth twips; 0 no wrapping.
    BOOL SetTargetDevice(HDC hDC, long lLineWidth) { return (BOOL)SendMessage(EM_SETTARGETDEVICE, (WPARAM)hDC, lLineWidth); }
    BOOL SetTargetDevice(CDC& dc, long lLineWidth) { return SetTargetDevice(dc.m_hDC, lLineWidth); }
    UINT GetOptions() const { return (UINT)SendMessage(EM_GETOPTIONS, 0, 0); }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    // Format 0 asks whether anything now on the clipboard can be pasted; otherwise only the given
    // clipboard format is tested.
    BOOL CanPaste(UINT nFormat = 0) const { return (BOOL)SendMessage(EM_CANPASTE, nFormat, 0); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    void GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr); }
    // 0 does not mean unlimited: the control falls back to its default of 64K characters, so
    // longer content needs an explicit limit.
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    long LineFromChar(long nIndex) const { return (long)SendMessage(EM_EXLINEFROMCHAR, 0, nIndex); }
    void SetSel(long nStartChar, long nEndChar);
    void SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr); }
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    long GetEventMask() const { return (long)SendMessage(EM_GETEVENTMASK, 0, 0); }
    long GetLimitText() const { return (long)SendMessage(EM_GETLIMITTEXT, 0, 0); }
    DWORD GetParaFormat(PARAFORMAT& pf) const;
    // No size is passed, so the buffer must already hold the whole selection and a terminating
    // null. From GetSel(CHARRANGE&) that is cpMax - cpMin + 1 characters: a selection from 10 to
    // 25 needs 16.
    long GetSelText(LPTSTR lpBuf) const { return (long)SendMessage(EM_GETSELTEXT, 0, (LPARAM)lpBuf); }
    CString GetSelText() const;
    WORD GetSelectionType() const { return (WORD)SendMessage(EM_SELECTIONTYPE, 0, 0); }
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
        // With bSysColor TRUE the control takes the system's window colour and ignores cr. The
        // colour used before is returned.
        return (COLORREF)SendMessage(EM_SETBKGNDCOLOR, bSysColor, cr);
    }
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetWordCharFormat(CHARFORMAT& cf);
    // A rich edit control starts with an empty mask and stays silent: even EN_CHANGE reaches the
    // parent only after ENM_CHANGE is set. The whole mask is replaced, so to add an event combine
    // it with GetEventMask().
    DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)SendMessage(EM_SETEVENTMASK, 0, dwEventMask); }
    BOOL SetParaFormat(PARAFORMAT& pf);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly, 0); }
    long GetTextLength() const { return (long)SendMessage(WM_GETTEXTLENGTH, 0, 0); }
    // GTL_ flags; with GTL_NUMCHARS | GTL_PRECISE the characters as the selection counts them.
    long GetTextLengthEx(DWORD dwFlags, UINT uCodePage = 1200) const {
        // The two fields are the flags and then the code page; the default 1200 is UTF-16.
        // Contradictory flags, such as precise together with close, give E_INVALIDARG, which is
        // negative as a long, so a result below 0 is not a length.
        GETTEXTLENGTHEX info = {dwFlags, uCodePage};
        return (long)SendMessage(EM_GETTEXTLENGTHEX, (WPARAM)&info, 0);
    }
    // The characters nFirst .. nLast (-1: the end); returns their count.
    int GetTextRange(int nFirst, int nLast, CString& refString) const;
    // In C++ CHARFORMAT2 is derived from CHARFORMAT, so without this overload a CHARFORMAT2
    // argument would quietly bind to the version above and be handled as the smaller structure.
    DWORD GetSelectionCharFormat(CHARFORMAT2& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT2& cf);
    int GetFirstVisibleLine() const { return (int)SendMessage(EM_GETFIRSTVISIBLELINE, 0, 0); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
    int LineIndex(int nLine = -1) const { return (int)SendMessage(EM_LINEINDEX, nLine, 0); }
    // As with CEdit, the argument is a character index: pass LineIndex(n) to measure line n.
    int LineLength(int nLine = -1) const { return (int)SendMessage(EM_LINELENGTH, nLine, 0); }
    void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, nChars, nLines); }
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
        SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
    }
    void HideSelection(BOOL bHide, BOOL bPerm) { SendMessage(EM_HIDESELECTION, bHide, bPerm); }
    // The control pulls the data by calling the callback in es again and again until it delivers
    // nothing more, all before this returns; es.dwError then tells whether the callback failed.
    // Without SFF_SELECTION in nFormat the whole content is replaced.
    long StreamIn(int nFormat, EDITSTREAM& es) { return (long)SendMessage(EM_STREAMIN, nFormat, (LPARAM)&es); }
    long StreamOut(int nFormat, EDITSTREAM& es) { return (long)SendMessage(EM_STREAMOUT, nFormat, (LPARAM)&es); }
    // chrg in the structure is the range to search, and chrgText receives where the match lies.
    // The result is the start of the match or -1. In version 2 and later the search runs backwards
    // unless dwFlags contains FR_DOWN.
    long FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const {
        return (long)SendMessage(EM_FINDTEXTEX, dwFlags, (LPARAM)pFindText);
    }
    void RequestResize() { SendMessage(EM_REQUESTRESIZE, 0, 0); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO, 0, 0); }
    void Clear() { SendMessage(WM_CLEAR, 0, 0); }
    void Copy() { SendMessage(WM_COPY, 0, 0); }
    void Cut() { SendMessage(WM_CUT, 0, 0); }
    void Paste() { SendMessage(WM_PASTE, 0, 0); }
};

// Indexes are zero-based and errors come back as LB_ERR, which is -1, or LB_ERRSPACE when memory
// runs out. Single-selection lists use GetCurSel and SetCurSel; multiple-selection lists use
// SetSel, GetSelCount and GetSelItems.
class AFX_CORE_API CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT, 0, 0); }
    int GetHorizontalExtent() const { return (int)SendMessage(LB_GETHORIZONTALEXTENT, 0, 0); }
    // The list box does not measure its strings. A horizontal scroll bar appears only when the
    // program sets here, in pixels, the width of the widest item, and the window has WS_HSCROLL.
    void SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, cxExtent, 0); }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, nIndex, 0); }
    // A wrong index gives LB_ERR, which cannot be told from stored data of -1. Through
    // GetItemDataPtr the same error arrives as a pointer with all bits set, not as NULL, so check
    // the index first.
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
    }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return (int)SendMessage(LB_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    // The nearest item; bOutside is set when the point lies outside every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        // The height travels in the low word alone, so it is limited to 16 bits. Items have
        // heights of their own only in LBS_OWNERDRAWVARIABLE lists; in others use index 0, and it
        // applies to the whole list.
        return (int)SendMessage(LB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0));
    }
    int GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, nIndex, 0); }
    int GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, nIndex, 0); }
    // The buffer has to hold GetTextLen(nIndex) + 1 characters, as the message is told no size.
    // The CString overload needs no such preparation.
    int GetText(int nIndex, LPTSTR lpszBuffer) const {
        return (int)SendMessage(LB_GETTEXT, nIndex, (LPARAM)lpszBuffer);
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, nIndex, 0); }
    void SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, cxWidth, 0); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
        return (BOOL)SendMessage(LB_SETTABSTOPS, nTabStops, (LPARAM)rgTabStops);
    }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL, 0, 0); }
    // -1 clears the selection and then returns LB_ERR although nothing went wrong. The parent gets
    // no LBN_SELCHANGE for a change made this way.
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, nSelect, 0); }
    // The message has the flag in wParam and the index in lParam, the reverse of this signature.
    // An index of -1 selects or clears the whole list.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
    int GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT, 0, 0); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const {
        return (int)SendMessage(LB_GETSELITEMS, nMaxItems, (LPARAM)rgIndex);
    }
    void SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, nIndex, 0); }
    int GetAnchorIndex() const { return (int)SendMessage(LB_GETANCHORINDEX, 0, 0); }
    int GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX, 0, 0); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) { return (int)SendMessage(LB_SETCARETINDEX, nIndex, bScroll); }
    // In an LBS_SORT list the item lands at its sorted place, so use the returned index and do not
    // assume the end. InsertString ignores the sorting, and its index -1 appends.
    int AddString(LPCTSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    // Returns how many items are left. Later items move down by one, so delete several from the
    // highest index to the lowest.
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex, 0); }
    int InsertString(int nIndex, LPCTSTR lpszItem) {
        return (int)SendMessage(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem);
    }
    void ResetContent() { SendMessage(LB_RESETCONTENT, 0, 0); }
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return (int)SendMessage(LB_DIR, attr, (LPARAM)lpszWildCard); }
    // Matches the beginning of an item without regard to case, starting after nStartAfter and
    // wrapping round to the top; -1 searches from the first item. FindStringExact wants the whole
    // text to match.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const {
        return (int)SendMessage(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem);
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
        return (int)SendMessage(LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind);
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) {
        return (int)SendMessage(LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem);
    }
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
        // LB_SELITEMRANGEEX has no flag for its direction: first before last selects, and the
        // reverse order clears. So items 2 to 5 go out as (2, 5) to select them and as (5, 2) to
        // clear them.
        return (int)SendMessage(LB_SELITEMRANGEEX, bSelect ? nFirstItem : nLastItem, bSelect ? nLastItem : nFirstItem);
    }
    int InitStorage(int nItems, UINT nBytes) { return (int)SendMessage(LB_INITSTORAGE, nItems, nBytes); }

    // Owner-drawn list boxes: called for the messages the parent reflects.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Needed for sorted owner-drawn lists without strings, where Windows cannot compare the items
    // itself. Return -1, 0 or 1 as the first item sorts before, equal to or after the second.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    // For lists with LBS_WANTKEYBOARDINPUT. Return -2 when the key has been dealt with, -1 for the
    // list's usual action, or an index to have that action performed on the given item.
    virtual int VKeyToItem(UINT nKey, UINT nIndex);
    virtual int CharToItem(UINT nKey, UINT nIndex);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The notification a check list box sends its parent (WM_COMMAND) when a click or
// the space bar changed a check.
#define CLBN_CHKCHANGE 40
// Goes into the message map of the parent, which receives the WM_COMMAND, not into that of the
// list box.
#define ON_CLBN_CHKCHANGE(id, memberFxn) ON_CONTROL(CLBN_CHKCHANGE, id, memberFxn)

// A list box with a check box before each item. It must be owner-drawn (fixed or
// variable) with LBS_HASSTRINGS. A click on a box or the space bar changes the check
// of an enabled item (in the automatic styles) and sends CLBN_CHKCHANGE. Item data
// set by the program reads back as set (the check is kept beside it); DrawItem,
// MeasureItem and DeleteItem see the program's data and, for DrawItem, only the part
// of the item right of its box.
class AFX_CORE_API CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_3STATE or BS_AUTO3STATE.
    void SetCheckStyle(UINT nStyle);
    // This is the button style of the boxes, held in the object; it is not part of the window's
    // own style, so GetStyle() does not show it.
    UINT GetCheckStyle() { return m_nStyle; }
    // 0 unchecked, 1 checked, 2 indeterminate (the three-state styles).
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex);
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex);

    // Where the box of an item goes: by default at its left, centred in its height.
    virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

    // The text of the item in the list's colours (selected, disabled items grey).
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // At least the box's height, else the height of the font's text.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The item data methods inherited from CListBox are not virtual and simply send LB_ messages,
    // so anything that changes what they see has to happen at message level, not by overriding
    // them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    // Declared here and left incomplete, so code that includes this header can pass pointers to it
    // but cannot depend on its layout.
    struct CheckData;
    CheckData* DataOf(int nIndex);
    CheckData* EnsureData(int nIndex);
    CRect CheckRect(const CRect& rectItem);
    void ToggleAndNotify(int nIndex);
    void InvalidateItem(int nIndex);
    void PreDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void PreDeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    int MinItemHeight();

    UINT m_nStyle = BS_AUTOCHECKBOX;
};

// An edit or static field joined to a list. Indexes are zero-based, errors are CB_ERR (-1), and
// the clipboard methods at the end act on the edit field.
class AFX_CORE_API CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT, 0, 0); }
    // CB_ERR when no item is selected, which includes text typed into the edit field without
    // picking an item; read the window text in that case.
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL, 0, 0); }
    // -1 deselects and empties the edit field. As with list boxes, a change made by the program
    // sends no CBN_SELCHANGE, so code that depends on the selection must be called by hand.
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, nSelect, 0); }
    DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL, 0, 0); }
    BOOL LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, nMaxChars, 0); }
    BOOL SetCueBanner(LPCTSTR lpszText) { return (BOOL)SendMessage(CB_SETCUEBANNER, 0, (LPARAM)lpszText); }
    BOOL GetCueBanner(LPTSTR lpszText, int cchText) const {
        return (BOOL)SendMessage(CB_GETCUEBANNER, (WPARAM)lpszText, cchText);
    }
    CString GetCueBanner() const;
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        // The two ends are packed into 16 bits each. 0 and -1 become 0xFFFF0000, which the control
        // takes as the whole text; a start of -1 removes the selection.
        return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar));
    }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(CB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
    }
    // As in CListBox, a wrong index comes back as the error value cast to a pointer, which is not
    // NULL.
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int GetLBText(int nIndex, LPTSTR lpszText) const {
        return (int)SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)lpszText);
    }
    // Empties the string when there is no such item.
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return (int)SendMessage(CB_GETLBTEXTLEN, nIndex, 0); }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        // Index -1 addresses the selection field instead of the items of the list, so changing the
        // look of an owner-drawn combo box usually takes two calls.
        return (int)SendMessage(CB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0));
    }
    int GetItemHeight(int nIndex) const { return (int)SendMessage(CB_GETITEMHEIGHT, nIndex, 0); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
        return (int)SendMessage(CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind);
    }
    // Returns CB_OKAY, which is 0, on success, so do not read the result as a BOOL. In the
    // extended interface the down arrow opens the list and F4 does nothing.
    int SetExtendedUI(BOOL bExtended = TRUE) { return (int)SendMessage(CB_SETEXTENDEDUI, bExtended, 0); }
    BOOL GetExtendedUI() const { return (BOOL)SendMessage(CB_GETEXTENDEDUI, 0, 0); }
    // The rectangle covers the control with its list dropped down and is in screen coordinates;
    // convert it before using it in the parent's client area.
    void GetDroppedControlRect(LPRECT lprect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE, 0, 0); }
    int GetDroppedWidth() const { return (int)SendMessage(CB_GETDROPPEDWIDTH, 0, 0); }
    int SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, nWidth, 0); }
    int GetTopIndex() const { return (int)SendMessage(CB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)SendMessage(CB_SETTOPINDEX, nIndex, 0); }
    int GetHorizontalExtent() const { return (int)SendMessage(CB_GETHORIZONTALEXTENT, 0, 0); }
    void SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, nExtent, 0); }
    int InitStorage(int nItems, UINT nBytes) { return (int)SendMessage(CB_INITSTORAGE, nItems, nBytes); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt, 0); }
    int AddString(LPCTSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex, 0); }
    int InsertString(int nIndex, LPCTSTR lpszString) {
        return (int)SendMessage(CB_INSERTSTRING, nIndex, (LPARAM)lpszString);
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return (int)SendMessage(CB_DIR, attr, (LPARAM)lpszWildCard); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const {
        return (int)SendMessage(CB_FINDSTRING, nStartAfter, (LPARAM)lpszString);
    }
    // Finds by the beginning of the text, as FindString does, then selects the item and copies it
    // to the edit field. When nothing matches, the result is CB_ERR and the selection stays as it
    // was.
    int SelectString(int nStartAfter, LPCTSTR lpszString) {
        return (int)SendMessage(CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString);
    }
    void Clear() { SendMessage(WM_CLEAR, 0, 0); }
    void Copy() { SendMessage(WM_COPY, 0, 0); }
    void Cut() { SendMessage(WM_CUT, 0, 0); }
    void Paste() { SendMessage(WM_PASTE, 0, 0); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // An owner-drawn combo box asks for the selection field as well, with an itemID of -1, so
    // check itemID before using it to look up an item.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A scroll bar that is a window of its own. It never moves its thumb by itself: the parent handles
// WM_HSCROLL or WM_VSCROLL and sets the new position here.
class AFX_CORE_API CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // SB_CTL tells Windows that the handle is the scroll bar itself and not a window with bars
    // along its edges. The :: is needed to reach the Win32 function, since the member of the same
    // name hides it.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
};

// Wraps the trackbar. It reports the user's moves to its parent as WM_HSCROLL or WM_VSCROLL, like
// a scroll bar, and GetPos gives the new position there.
class AFX_CORE_API CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetLineSize() const { return (int)SendMessage(TBM_GETLINESIZE, 0, 0); }
    // The step of the arrow keys; SetPageSize sets the one for Page Up, Page Down and clicks on
    // the channel. Both return the previous size.
    int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, nSize); }
    int GetPageSize() const { return (int)SendMessage(TBM_GETPAGESIZE, 0, 0); }
    int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, nSize); }
    int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX, 0, 0); }
    int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN, 0, 0); }
    void GetRange(int& nMin, int& nMax) const {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
        // The first message never redraws, so the slider is painted at most once, after both ends
        // are set, and not with a half-changed range.
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    void GetSelection(int& nMin, int& nMax) const {
        nMin = (int)SendMessage(TBM_GETSELSTART, 0, 0);
        nMax = (int)SendMessage(TBM_GETSELEND, 0, 0);
    }
    void SetSelection(int nMin, int nMax) {
        // Marks a range on the channel, which needs TBS_ENABLESELRANGE. Neither message redraws,
        // so invalidate the control to show the change.
        SendMessage(TBM_SETSELSTART, FALSE, nMin);
        SendMessage(TBM_SETSELEND, FALSE, nMax);
    }
    void GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS, 0, 0); }
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    UINT GetNumTics() const { return (UINT)SendMessage(TBM_GETNUMTICS, 0, 0); }
    // The array belongs to the control and leaves out the first and last tick marks. Do not free
    // it, and fetch it again after changing the ticks.
    DWORD* GetTicArray() const { return (DWORD*)SendMessage(TBM_GETPTICS, 0, 0); }
    int GetTic(int nTic) const { return (int)SendMessage(TBM_GETTIC, nTic, 0); }
    int GetTicPos(int nTic) const { return (int)SendMessage(TBM_GETTICPOS, nTic, 0); }
    BOOL SetTic(int nTic) { return (BOOL)SendMessage(TBM_SETTIC, 0, nTic); }
    // Works for sliders with TBS_AUTOTICKS: a range of 0 to 100 with a frequency of 10 gets a mark
    // at every tenth position.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, nFreq, 0); }
    CWnd* GetBuddy(BOOL fLocation = TRUE) const {
        return CWnd::FromHandle((HWND)SendMessage(TBM_GETBUDDY, fLocation, 0));
    }
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE) {
        // The previous buddy is returned. A NULL argument is turned into a NULL handle, since
        // reading m_hWnd through it would fail, and takes the buddy away. fLocation TRUE means
        // left of a horizontal slider or above a vertical one.
        return CWnd::FromHandle(
            (HWND)SendMessage(TBM_SETBUDDY, fLocation, (LPARAM)(pWndBuddy ? pWndBuddy->m_hWnd : NULL)));
    }
    void ClearSel(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARSEL, bRedraw, 0); }
    // Sends the current position back to the control, which clamps a position to its range; useful
    // after the range has changed. FALSE leaves out the redraw.
    void VerifyPos() { SendMessage(TBM_SETPOS, FALSE, GetPos()); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw, 0); }
};

// Shows a position between two limits. The methods that move the bar return the position it had
// before, not the new one.
class AFX_CORE_API CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The limits are packed into 16 bits each, so larger values need SetRange32. 0 to 100 travels
    // as 0x00640000.
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper) const {
        // The message returns only one of the limits, so both are read from the structure and the
        // result is ignored. The zeroing makes both limits 0 if nothing fills it in.
        PBRANGE range = {};
        SendMessage(PBM_GETRANGE, FALSE, (LPARAM)&range);
        nLower = range.iLow;
        nUpper = range.iHigh;
    }
    int GetPos() const { return (int)SendMessage(PBM_GETPOS, 0, 0); }
    int SetPos(int nPos) { return (int)SendMessage(PBM_SETPOS, nPos, 0); }
    int OffsetPos(int nPos) { return (int)SendMessage(PBM_DELTAPOS, nPos, 0); }
    int SetStep(int nStep) { return (int)SendMessage(PBM_SETSTEP, nStep, 0); }
    // Moves by the amount given to SetStep, 10 by default. Past the upper limit the bar starts
    // again from the lower one, whereas OffsetPos stops at the limit.
    int StepIt() { return (int)SendMessage(PBM_STEPIT, 0, 0); }
    COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, clrNew); }
    COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, clrBar); }
    int GetStep() const { return (int)SendMessage(PBM_GETSTEP, 0, 0); }
    // CLR_DEFAULT while the control uses the system colour.
    COLORREF GetBkColor() const { return (COLORREF)SendMessage(PBM_GETBKCOLOR, 0, 0); }
    COLORREF GetBarColor() const { return (COLORREF)SendMessage(PBM_GETBARCOLOR, 0, 0); }
    // PBS_MARQUEE bars: start or stop the moving block, nInterval milliseconds a step.
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval) {
        // The control must have PBS_MARQUEE for this to show; an interval of 0 selects the default
        // pace.
        return (BOOL)SendMessage(PBM_SETMARQUEE, fMarqueeMode, nInterval);
    }
    // PBST_NORMAL, PBST_ERROR or PBST_PAUSED; returns the state before.
    int SetState(int iState) { return (int)SendMessage(PBM_SETSTATE, iState, 0); }
    int GetState() const { return (int)SendMessage(PBM_GETSTATE, 0, 0); }
};

// A pair of arrows that usually changes the number in a buddy window. The older messages carry
// 16-bit positions; the methods ending in 32 carry full ints.
class AFX_CORE_API CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)SendMessage(UDM_SETACCEL, nAccel, (LPARAM)pAccel); }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const { return (UINT)SendMessage(UDM_GETACCEL, nAccel, (LPARAM)pAccel); }
    int SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, nBase, 0); }
    UINT GetBase() const { return (UINT)SendMessage(UDM_GETBASE, 0, 0); }
    CWnd* SetBuddy(CWnd* pWndBuddy) {
        return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)(pWndBuddy ? pWndBuddy->m_hWnd : NULL), 0));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY, 0, 0)); }
    // The position; the high word is non-zero when the buddy's text is not a number.
    int SetPos(int nPos) { return (int)(short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
    // The result is handed on whole, not cut down to a signed 16-bit position as in SetPos: for a
    // position of -5 the low word is 0xFFFB, so read it as (short)LOWORD(GetPos()) or call
    // GetPos32.
    int GetPos() const { return (int)SendMessage(UDM_GETPOS, 0, 0); }
    int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, nPos); }
    // *lpbError becomes TRUE when no valid position could be read, for instance because the
    // buddy's text is not a number. Pass a pointer if 0 and failure must be told apart.
    int GetPos32(LPBOOL lpbError = NULL) const { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError); }
    // UDM_SETRANGE has the upper limit in the low word, hence the swapped arguments. A lower limit
    // above the upper one is allowed and reverses what the arrows do.
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, nLower, nUpper); }
    DWORD GetRange() const { return (DWORD)SendMessage(UDM_GETRANGE, 0, 0); }
    void GetRange(int& lower, int& upper) const {
        DWORD r = GetRange();
        // Undoes the packing of SetRange. The casts to short restore the sign: a range of -10 to
        // 100 comes as 0xFFF60064, whose high word is -10 and low word 100; without them the lower
        // limit would read 65526.
        lower = (short)HIWORD(r);
        upper = (short)LOWORD(r);
    }
    void GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
};

// The row of column titles, alone or as part of a list control in details view. An item has a
// fixed index and a separate place in the visible order, which dragging can change.
class AFX_CORE_API CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT, 0, 0); }
    // The mask of the structure must be set first and selects which fields are filled in. For
    // text, pszText and cchTextMax must also describe a buffer.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const {
        return (BOOL)SendMessage(HDM_GETITEM, nPos, (LPARAM)pHeaderItem);
    }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)SendMessage(HDM_SETITEM, nPos, (LPARAM)pHeaderItem); }
    int InsertItem(int nPos, HDITEM* phdi) { return (int)SendMessage(HDM_INSERTITEM, nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)SendMessage(HDM_DELETEITEM, nPos, 0); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
        return (BOOL)SendMessage(HDM_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    // Does not move the control. It works out the size and position for the rectangle in prc and
    // writes them to the WINDOWPOS that pwpos points to; the caller applies them.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)SendMessage(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
        return (int)SendMessage(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo);
    }
    // Translates a place in the visible order to an item index. If the last of three columns has
    // been dragged to the front, order 0 gives index 2.
    int OrderToIndex(int nOrder) const { return (int)SendMessage(HDM_ORDERTOINDEX, nOrder, 0); }
    BOOL GetOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetOrderArray(int iCount, LPINT piArray) {
        return (BOOL)SendMessage(HDM_SETORDERARRAY, iCount, (LPARAM)piArray);
    }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    CImageList* CreateDragImage(int nIndex);
    // wParam tells the message how to read lParam: TRUE means a client position, here, and FALSE
    // the index of a divider, as in the next overload, where -1 removes the highlight.
    int SetHotDivider(CPoint pt) { return (int)SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)); }
    int SetHotDivider(int nIndex) { return (int)SendMessage(HDM_SETHOTDIVIDER, FALSE, nIndex); }
    // HDS_OWNERDRAW items (HDF_OWNERDRAW): called for the WM_DRAWITEM its parent reflects.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps the list-view control. Rows are items and the other columns are subitems, with subitem 0
// being the item itself. Functions that return an index use -1 for none or failure.
class AFX_CORE_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COLORREF GetBkColor() const { return (COLORREF)SendMessage(LVM_GETBKCOLOR, 0, 0); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, cr); }
    COLORREF GetTextColor() const { return (COLORREF)SendMessage(LVM_GETTEXTCOLOR, 0, 0); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, cr); }
    COLORREF GetTextBkColor() const { return (COLORREF)SendMessage(LVM_GETTEXTBKCOLOR, 0, 0); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, cr); }
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT, 0, 0); }
    // For an ordinary list this only reserves memory and adds no items. For an LVS_OWNERDATA list
    // it sets the number of rows, whose contents are then requested from the parent.
    void SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, nItems, 0); }
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL) {
        return (BOOL)SendMessage(LVM_SETITEMCOUNT, iCount, dwFlags);
    }
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)SendMessage(LVM_GETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    UINT GetCallbackMask() const { return (UINT)SendMessage(LVM_GETCALLBACKMASK, 0, 0); }
    BOOL SetCallbackMask(UINT nMask) { return (BOOL)SendMessage(LVM_SETCALLBACKMASK, nMask, 0); }
    int GetNextItem(int nItem, int nFlags) const {
        // The search starts after nItem, so -1 begins with the first item and passing the last
        // result continues. LVNI_SELECTED in nFlags steps through the selected items until -1
        // comes back.
        return (int)SendMessage(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0));
    }
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // This form of the message takes a POINT, so coordinates beyond 16 bits survive in long lists.
    // The address of the local copy is enough, as the message is handled before the call returns.
    BOOL SetItemPosition(int nItem, POINT pt) { return (BOOL)SendMessage(LVM_SETITEMPOSITION32, nItem, (LPARAM)&pt); }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const {
        return (BOOL)SendMessage(LVM_GETITEMPOSITION, nItem, (LPARAM)lpPoint);
    }
    int GetStringWidth(LPCTSTR lpsz) const { return (int)SendMessage(LVM_GETSTRINGWIDTH, 0, (LPARAM)lpsz); }
    CEdit* GetEditControl() const { return (CEdit*)CWnd::FromHandle((HWND)SendMessage(LVM_GETEDITCONTROL, 0, 0)); }
    // Starts editing the item's text in place. The control must have LVS_EDITLABELS and the focus,
    // otherwise no edit window is created. The edit goes away when editing ends, so do not keep
    // the pointer.
    CEdit* EditLabel(int nItem) { return (CEdit*)CWnd::FromHandle((HWND)SendMessage(LVM_EDITLABEL, nItem, 0)); }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const {
        return (BOOL)SendMessage(LVM_GETCOLUMN, nCol, (LPARAM)pColumn);
    }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) {
        return (BOOL)SendMessage(LVM_SETCOLUMN, nCol, (LPARAM)pColumn);
    }
    int GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, nCol, 0); }
    // Only the low 16 bits of the width are passed on. LVSCW_AUTOSIZE (-1) and
    // LVSCW_AUTOSIZE_USEHEADER (-2) fit the column to its contents.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetColumnOrderArray(int iCount, LPINT piArray) {
        return (BOOL)SendMessage(LVM_SETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
    }
    BOOL GetViewRect(LPRECT lpRect) const { return (BOOL)SendMessage(LVM_GETVIEWRECT, 0, (LPARAM)lpRect); }
    int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX, 0, 0); }
    int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE, 0, 0); }
    BOOL GetOrigin(LPPOINT lpPoint) const { return (BOOL)SendMessage(LVM_GETORIGIN, 0, (LPARAM)lpPoint); }
    BOOL SetItemState(int nItem, LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)pItem); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Only the bits named in nMask are reported, so a bit left out of the mask reads as 0 even if
    // it is set.
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, nItem, nMask); }
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT, 0, 0); }
    CSize SetIconSpacing(int cx, int cy) { return CSize((DWORD)SendMessage(LVM_SETICONSPACING, 0, MAKELONG(cx, cy))); }
    CHeaderCtrl* GetHeaderCtrl() const {
        return (CHeaderCtrl*)CWnd::FromHandle((HWND)SendMessage(LVM_GETHEADER, 0, 0));
    }
    HCURSOR GetHotCursor() const { return (HCURSOR)SendMessage(LVM_GETHOTCURSOR, 0, 0); }
    HCURSOR SetHotCursor(HCURSOR hc) { return (HCURSOR)SendMessage(LVM_SETHOTCURSOR, 0, (LPARAM)hc); }
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int GetHotItem() const { return (int)SendMessage(LVM_GETHOTITEM, 0, 0); }
    int SetHotItem(int iIndex) { return (int)SendMessage(LVM_SETHOTITEM, iIndex, 0); }
    int GetSelectionMark() const { return (int)SendMessage(LVM_GETSELECTIONMARK, 0, 0); }
    // The mark is where a Shift selection starts from. Moving it selects nothing.
    int SetSelectionMark(int iIndex) { return (int)SendMessage(LVM_SETSELECTIONMARK, 0, iIndex); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // Replaces the whole extended style; returns the previous one.
    DWORD SetExtendedStyle(DWORD dwNewStyle) {
        // A wParam of 0 makes every bit of the new style count. To add one style, combine it:
        // SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT); passing the bit alone
        // clears the others.
        return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle);
    }
    // Unlike HitTest it also fills in iSubItem, so it tells which column of a row was hit.
    int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
    void SetWorkAreas(int nWorkAreas, LPRECT lpRect) { SendMessage(LVM_SETWORKAREAS, nWorkAreas, (LPARAM)lpRect); }
    CSize ApproximateViewRect(CSize sz = CSize(-1, -1), int iCount = -1) const {
        // -1 for a dimension or for the count means the control's present value.
        return CSize((DWORD)SendMessage(LVM_APPROXIMATEVIEWRECT, iCount, MAKELPARAM(sz.cx, sz.cy)));
    }
    BOOL GetBkImage(LVBKIMAGE* plvbkImage) const { return (BOOL)SendMessage(LVM_GETBKIMAGE, 0, (LPARAM)plvbkImage); }
    DWORD GetHoverTime() const { return (DWORD)SendMessage(LVM_GETHOVERTIME, 0, 0); }
    DWORD SetHoverTime(DWORD dwHoverTime = (DWORD)-1) { return (DWORD)SendMessage(LVM_SETHOVERTIME, 0, dwHoverTime); }

    // In a sorted list the item may not land at the index asked for, so use the returned one for
    // the calls that follow, SetItemText for example. -1 means failure.
    int InsertItem(const LVITEM* pItem) { return (int)SendMessage(LVM_INSERTITEM, 0, (LPARAM)pItem); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS, 0, 0); }
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const {
        return (int)SendMessage(LVM_FINDITEM, nStart, (LPARAM)pFindInfo);
    }
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    int HitTest(CPoint pt, UINT* pFlags = NULL) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
        return (BOOL)SendMessage(LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0));
    }
    BOOL Scroll(CSize size) { return (BOOL)SendMessage(LVM_SCROLL, size.cx, size.cy); }
    // Only marks the rows as needing paint; they are drawn with the next WM_PAINT, or at once if
    // UpdateWindow follows.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)SendMessage(LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Arrange(UINT nCode) { return (BOOL)SendMessage(LVM_ARRANGE, nCode, 0); }
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
    BOOL Update(int nItem) { return (BOOL)SendMessage(LVM_UPDATE, nItem, 0); }
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
        // The callback gets the data of the two items, not their indexes or text, so SetItemData
        // must first give each something to compare by; items left at the default of 0 look alike.
        // dwData is passed through as its third argument.
        return (BOOL)SendMessage(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare);
    }
    // The comparison gets the items' indexes instead of their data.
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
        // The indexes are those at the moment of the comparison and the control is in the middle
        // of sorting, so the callback may read items but must not change the list.
        return (BOOL)SendMessage(LVM_SORTITEMSEX, dwData, (LPARAM)pfnCompare);
    }
    // The check box of an item (LVS_EX_CHECKBOXES).
    // 1 checked, 0 unchecked, -1 when the item has no check box image.
    BOOL GetCheck(int nItem) const { return (BOOL)(GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1; }
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE) {
        // The check box is a state image, numbered from 1 in bits 12 to 15: image 1 (0x1000) is
        // empty and image 2 (0x2000) ticked. GetCheck shifts the bits down and subtracts 1, giving
        // 0 and 1; no image gives -1, so compare with 1 instead of testing for non-zero.
        return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    // LV_VIEW_ICON, LV_VIEW_DETAILS, LV_VIEW_SMALLICON, LV_VIEW_LIST or LV_VIEW_TILE.
    DWORD GetView() const { return (DWORD)SendMessage(LVM_GETVIEW, 0, 0); }
    int SetView(int iView) { return (int)SendMessage(LVM_SETVIEW, iView, 0); }
    LRESULT EnableGroupView(BOOL fEnable) { return SendMessage(LVM_ENABLEGROUPVIEW, fEnable, 0); }
    BOOL IsGroupViewEnabled() const { return (BOOL)SendMessage(LVM_ISGROUPVIEWENABLED, 0, 0); }
    // Index -1 adds the group at the end. Groups show only after EnableGroupView(TRUE), and an
    // item joins one through its iGroupId.
    LRESULT InsertGroup(int index, PLVGROUP pgrp) { return SendMessage(LVM_INSERTGROUP, index, (LPARAM)pgrp); }
    int SetGroupInfo(int iGroupId, PLVGROUP pGroup) {
        return (int)SendMessage(LVM_SETGROUPINFO, iGroupId, (LPARAM)pGroup);
    }
    int GetGroupInfo(int iGroupId, PLVGROUP pgrp) const {
        return (int)SendMessage(LVM_GETGROUPINFO, iGroupId, (LPARAM)pgrp);
    }
    LRESULT RemoveGroup(int iGroupId) { return SendMessage(LVM_REMOVEGROUP, iGroupId, 0); }
    void RemoveAllGroups() { SendMessage(LVM_REMOVEALLGROUPS, 0, 0); }
    BOOL HasGroup(int iGroupId) const { return (BOOL)SendMessage(LVM_HASGROUP, iGroupId, 0); }
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) {
        return (int)SendMessage(LVM_INSERTCOLUMN, nCol, (LPARAM)pColumn);
    }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, nCol, 0); }
    // LVS_OWNERDRAWFIXED: called for the WM_DRAWITEM its parent reflects.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A tool-tip window owned by a parent; its tools name windows or areas of them.
class AFX_CORE_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    // A tool for pWnd as a whole (nIDTool 0) or for an area of it (nIDTool, lpRectTool).
    // The text may be LPSTR_TEXTCALLBACK: the owner is asked with TTN_NEEDTEXT.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    // Takes the text as a string resource id. A literal 0 for the text could mean this or the
    // pointer overload, so cast it to show which is meant.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    // A tool is known by window and id together, so this and the other calls for a tool need the
    // same pair that AddTool was given.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    BOOL GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo) { SendMessage(TTM_SETTOOLINFO, 0, (LPARAM)lpToolInfo); }
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT, 0, 0); }
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;

    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate, 0); }
    // Mouse messages go to the window under the cursor and not to the tip, so the owner passes
    // them on here, typically from PreTranslateMessage. Without that, a tool whose window the tip
    // has not subclassed shows no tip.
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    // Sets all three delays in fixed proportion. 500 gives 500 ms before a tip appears, 5000 ms
    // until it goes and 100 ms when moving on to another tool.
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // dwDuration selects which delay to set (TTDT_INITIAL, TTDT_AUTOPOP or TTDT_RESHOW), and iTime
    // is the time in milliseconds. The time is a signed 16-bit value, so 32767, about 32 seconds,
    // is the most.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    int GetDelayTime(DWORD dwDuration) const { return (int)SendMessage(TTM_GETDELAYTIME, dwDuration, 0); }
    // Setting a width also turns on multi-line tips: until then line breaks in the text do not
    // start a new line. -1 goes back to a single line of any width.
    int SetMaxTipWidth(int iWidth) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth); }
    int GetMaxTipWidth() const { return (int)SendMessage(TTM_GETMAXTIPWIDTH, 0, 0); }
    void SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr, 0); }
    COLORREF GetTipBkColor() const { return (COLORREF)SendMessage(TTM_GETTIPBKCOLOR, 0, 0); }
    void SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr, 0); }
    COLORREF GetTipTextColor() const { return (COLORREF)SendMessage(TTM_GETTIPTEXTCOLOR, 0, 0); }
    void SetMargin(LPRECT lprc) { SendMessage(TTM_SETMARGIN, 0, (LPARAM)lprc); }
    void GetMargin(LPRECT lprc) const { SendMessage(TTM_GETMARGIN, 0, (LPARAM)lprc); }
    void Pop() { SendMessage(TTM_POP, 0, 0); }
    void Update() { SendMessage(TTM_UPDATE, 0, 0); }
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle) { return (BOOL)SendMessage(TTM_SETTITLE, uIcon, (LPARAM)lpstrTitle); }

protected:
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
