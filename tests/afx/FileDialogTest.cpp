// CFileDialog: MFC's filter form, the pieces of single and multiple selections, and
// the system's Open and Save As dialogs driven on the test's own thread.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>
#include <TestSupport.h>
#include <string>
#include <vector>

namespace {

// The NUL-separated strings of a double-NUL-terminated list.
std::vector<std::wstring> SplitList(const wchar_t* p) {
    // An empty string ends the list, so the loop stops at the second of two NULs and no part can
    // be empty. The pointer must not be null; the filter test asserts that before calling.
    std::vector<std::wstring> parts;
    for (; *p; p += wcslen(p) + 1) parts.push_back(p);
    return parts;
}

void Touch(const CString& path) {
    // CREATE_ALWAYS leaves an empty file whether or not one was there.
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    // A fatal assertion returns from this helper only; the calling test goes on and would then
    // fail at its own checks.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::CloseHandle(h);
}

// Types a name into the Explorer-style dialog and presses its button.
void EnterName(HWND hDlg, const wchar_t* name, int nButton = IDOK) {
    ::SendMessageW(hDlg, CDM_SETCONTROLTEXT, cmb13, (LPARAM)name);
    ModalDriver::Click(hDlg, nButton);
}

// Lays a selection out as the system returns it: the buffer, the offsets of the name.
void Select(CFileDialog& dlg, std::vector<wchar_t>& buffer, const std::wstring& content, WORD nameOffset, WORD extOffset) {
    // The dialog keeps a raw pointer into this vector, so the vector must outlive each use of the
    // selection. Assigning may move the storage, which is why the pointer and size are set again
    // on every call.
    buffer.assign(content.begin(), content.end());
    // Two NULs are added: one ends the last string, the other ends the list.
    buffer.resize(buffer.size() + 2, L'\0');
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = (DWORD)buffer.size();
    // Offsets count characters from the start of the buffer. For both "C:\data\a.txt" and
    // "C:\data", NUL, "a.txt" the name is at 8; the character at 7, a backslash or a NUL, tells
    // the two layouts apart.
    dlg.m_ofn.nFileOffset = nameOffset;
    dlg.m_ofn.nFileExtension = extOffset;
}

typedef std::vector<std::wstring> Paths;

Paths AllPaths(CFileDialog& dlg) {
    Paths paths;
    // GetNextPathName moves pos on and sets it to NULL with the last path, so a NULL start
    // position gives an empty result.
    for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos).GetString());
    return paths;
}

// A literal with embedded NULs, whole.
template <size_t N>
std::wstring WithNuls(const wchar_t (&s)[N]) {
    // N counts the terminator the compiler adds, hence N - 1. Building the string from the pointer
    // alone would stop at the first embedded NUL. In such literals a digit from 0 to 7 right after
    // \0 would become part of the escape.
    return std::wstring(s, N - 1);
}

}  // namespace

TEST(FileDialogTest, MfcFilterBecomesTheSystemsList) {
    // The expected parts alternate between a description and its pattern; a pattern may itself
    // hold several masks, as "*.bmp;*.png" does.
    struct Case {
        const wchar_t* filter;
        std::vector<std::wstring> parts;
    } cases[] = {
        {L"Text (*.txt)|*.txt|All files (*.*)|*.*||", {L"Text (*.txt)", L"*.txt", L"All files (*.*)", L"*.*"}},
        {L"Text|*.txt", {L"Text", L"*.txt"}},  // without the closing "||" the list still ends
        {L"Pictures|*.bmp;*.png|", {L"Pictures", L"*.bmp;*.png"}},
    };
    for (const Case& c : cases) {
        CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY, c.filter);
        ASSERT_NE(dlg.m_ofn.lpstrFilter, nullptr);
        EXPECT_EQ(SplitList(dlg.m_ofn.lpstrFilter), c.parts) << c.filter;
    }
    // Without a filter the pointer is null, not the address of an empty list.
    CFileDialog none(TRUE);
    EXPECT_EQ(none.m_ofn.lpstrFilter, nullptr);
}

TEST(FileDialogTest, ConstructorFillsTheStructureAsMfcDoes) {
    CFileDialog dlg(FALSE, L"txt", L"report.txt", OFN_OVERWRITEPROMPT);
    EXPECT_EQ(dlg.m_ofn.lStructSize, sizeof(OPENFILENAME));
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, L"report.txt");
    EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, L"txt");
    EXPECT_EQ(dlg.m_ofn.nMaxFile, (DWORD)_MAX_PATH);
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_OVERWRITEPROMPT);
    // This flag was not passed in; the constructor adds it to the caller's flags.
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_EXPLORER);
    EXPECT_EQ(dlg.GetPathName(), L"report.txt");
    // The last argument chooses the structure size, so the older, shorter layout can be asked for.
    CFileDialog older(TRUE, NULL, NULL, 0, NULL, NULL, OPENFILENAME_SIZE_VERSION_400);
    EXPECT_EQ(older.m_ofn.lStructSize, (DWORD)OPENFILENAME_SIZE_VERSION_400);
}

TEST(FileDialogTest, PiecesOfOneChosenFile) {
    // The offsets follow from the path: "C:\data\" is 8 characters, and "report.final." adds 13,
    // so the extension starts at 21. An extension offset of 0 stands for a name without one.
    struct Case {
        std::wstring path;
        WORD nameOffset, extOffset;
        const wchar_t *name, *ext, *title, *folder;
    } cases[] = {
        {L"C:\\data\\report.final.txt", 8, 21, L"report.final.txt", L"txt", L"report.final", L"C:\\data"},
        {L"C:\\readme", 3, 0, L"readme", L"", L"readme", L"C:\\"},
        {L"D:\\a b\\c\\x.ini", 9, 11, L"x.ini", L"ini", L"x", L"D:\\a b\\c"},
    };
    for (const Case& c : cases) {
        CFileDialog dlg(TRUE);
        std::vector<wchar_t> buffer;
        Select(dlg, buffer, c.path, c.nameOffset, c.extOffset);
        EXPECT_EQ(dlg.GetPathName(), c.path.c_str());
        EXPECT_EQ(dlg.GetFileName(), c.name);
        EXPECT_EQ(dlg.GetFileExt(), c.ext);
        EXPECT_EQ(dlg.GetFileTitle(), c.title);
        EXPECT_EQ(dlg.GetFolderPath(), c.folder);
        EXPECT_EQ(AllPaths(dlg), Paths{c.path});
    }
}

TEST(FileDialogTest, MultipleSelectionIteratesFullPaths) {
    CFileDialog dlg(TRUE, NULL, NULL, OFN_ALLOWMULTISELECT);
    std::vector<wchar_t> buffer;
    Select(dlg, buffer, WithNuls(L"C:\\data\0a.txt\0b c.txt\0E:\\elsewhere\\d.txt"), 8, 0);
    // The third name is already a full path and is returned as it is, not joined to the folder.
    EXPECT_EQ(AllPaths(dlg), (Paths{L"C:\\data\\a.txt", L"C:\\data\\b c.txt", L"E:\\elsewhere\\d.txt"}));
    EXPECT_EQ(dlg.GetPathName(), L"C:\\data");  // as the buffer starts
    EXPECT_EQ(dlg.GetFolderPath(), L"C:\\data");

    // One file of a multiple selection: the buffer holds its full path.
    Select(dlg, buffer, L"C:\\data\\only.txt", 8, 13);
    EXPECT_EQ(AllPaths(dlg), Paths{L"C:\\data\\only.txt"});

    // A root folder needs no separator added.
    Select(dlg, buffer, WithNuls(L"C:\\\0x.txt\0y.txt"), 4, 0);
    EXPECT_EQ(AllPaths(dlg), (Paths{L"C:\\x.txt", L"C:\\y.txt"}));

    // The older style separates the names by spaces.
    dlg.m_ofn.Flags &= ~OFN_EXPLORER;
    // Select leaves Flags alone, so the older style also holds for the empty selection below. Here
    // the first space ends the folder, and both offsets stay 0.
    Select(dlg, buffer, L"C:\\DATA A.TXT B.TXT", 0, 0);
    EXPECT_EQ(AllPaths(dlg), (Paths{L"C:\\DATA\\A.TXT", L"C:\\DATA\\B.TXT"}));

    // The buffer holds nothing but its two NULs, so there is no first path to start from.
    Select(dlg, buffer, L"", 0, 0);
    EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}

TEST(FileDialogTest, OpenReturnsTheChosenFileAndIsAttachedWhileOpen) {
    ScratchDir dir;
    Touch(dir.File(L"notes.txt"));
    CFileDialog dlg(TRUE, NULL, NULL, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, L"Text (*.txt)|*.txt||");
    dlg.m_ofn.lpstrInitialDir = dir.Path();
    HWND hAttached = NULL;
    CString folderWhileOpen;
    // The driver must exist before DoModal, which does not return until the dialog is answered.
    // The callback writes to the locals above by reference.
    ModalDriver driver([&](HWND hDlg) {
        hAttached = dlg.m_hWnd;
        // This is read before a name is entered, so the expected folder is the initial one.
        folderWhileOpen = dlg.GetFolderPath();
        EnterName(hDlg, L"notes.txt");
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(hAttached, driver.Dialog());
    EXPECT_EQ(folderWhileOpen.CompareNoCase(dir.Path()), 0) << folderWhileOpen.GetString();
    // The object lets go of the handle when the dialog ends, but the chosen path stays readable.
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
    EXPECT_EQ(dlg.GetPathName().CompareNoCase(dir.File(L"notes.txt")), 0);
    EXPECT_EQ(dlg.GetFileName(), L"notes.txt");
    EXPECT_EQ(dlg.GetFileExt(), L"txt");
    EXPECT_EQ(dlg.GetFileTitle(), L"notes");
}

TEST(FileDialogTest, CancelReturnsIdCancel) {
    CFileDialog dlg(TRUE);
    ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
}

TEST(FileDialogTest, SaveAddsTheDefaultExtension) {
    ScratchDir dir;
    CFileDialog dlg(FALSE, L"log", NULL, OFN_OVERWRITEPROMPT, L"Logs|*.log||");
    dlg.m_ofn.lpstrInitialDir = dir.Path();
    ModalDriver driver([](HWND hDlg) { EnterName(hDlg, L"today"); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // "today" is typed without an extension, and the default "log" makes it "today.log".
    EXPECT_EQ(dlg.GetPathName().CompareNoCase(dir.File(L"today.log")), 0) << dlg.GetPathName().GetString();
    EXPECT_EQ(dlg.GetFileExt(), L"log");
}

TEST(FileDialogTest, MultipleSelectionIntoTheCallersBuffer) {
    ScratchDir dir;
    Touch(dir.File(L"one.txt"));
    Touch(dir.File(L"two.txt"));
    CFileDialog dlg(TRUE, NULL, NULL, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    // The buffer replaces the object's own, which has room for _MAX_PATH characters, too few for a
    // long selection. It is zeroed because the dialog takes its content on entry as the initial
    // name, and it must live until the paths are read.
    std::vector<wchar_t> big(32768, L'\0');
    dlg.m_ofn.lpstrFile = big.data();
    dlg.m_ofn.nMaxFile = (DWORD)big.size();
    dlg.m_ofn.lpstrInitialDir = dir.Path();
    // Quotes around each name let the Explorer-style box take several files at once.
    ModalDriver driver([](HWND hDlg) { EnterName(hDlg, L"\"one.txt\" \"two.txt\""); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    Paths paths = AllPaths(dlg);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(dir.File(L"one.txt").CompareNoCase(paths[0].c_str()), 0) << paths[0];
    EXPECT_EQ(dir.File(L"two.txt").CompareNoCase(paths[1].c_str()), 0) << paths[1];
}
