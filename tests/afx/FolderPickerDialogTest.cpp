// CFolderPickerDialog: the system's item dialog in its folder mode driven on the test's
// thread (where it opens, one folder or several, the result buffer), and the older
// folder browser taken when the item dialog cannot be made.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>
#include <TestSupport.h>
#include <shobjidl.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The item dialog's file name field.
const int kNameField = 1152;

CString Folder(const ScratchDir& dir, const wchar_t* name) {
    CString path = dir.File(name);
    ::CreateDirectoryW(path, NULL);
    return path;
}

void EnterName(HWND hDlg, const wchar_t* name) {
    ::SetDlgItemTextW(hDlg, kNameField, name);
    ModalDriver::Click(hDlg, IDOK);
}

typedef std::vector<std::wstring> Paths;

Paths AllPaths(CFileDialog& dlg) {
    Paths paths;
    for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos).GetString());
    return paths;
}

std::wstring Lower(CString s) {
    s.MakeLower();
    return s.GetString();
}

Paths Lower(const Paths& paths) {
    Paths lower;
    for (const std::wstring& p : paths) lower.push_back(Lower(p.c_str()));
    return lower;
}

HRESULT AFXAPI NoItemDialog(IFileOpenDialog** ppDialog) {
    *ppDialog = NULL;
    return REGDB_E_CLASSNOTREG;
}

// Puts the folder browser in the item dialog's place for one test.
class NoItemDialogScope {
public:
    NoItemDialogScope() : m_saved(CFolderPickerDialog::s_pfnCreateFileOpenDialog) {
        CFolderPickerDialog::s_pfnCreateFileOpenDialog = NoItemDialog;
    }
    ~NoItemDialogScope() { CFolderPickerDialog::s_pfnCreateFileOpenDialog = m_saved; }

private:
    HRESULT(AFXAPI* m_saved)(IFileOpenDialog**);
};

}  // namespace

TEST(FolderPickerDialogTest, IsAnOpenDialogWithNothingChosenYet) {
    CFolderPickerDialog dlg(L"C:\\windows", OFN_ALLOWMULTISELECT);
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CFileDialog)));
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_ALLOWMULTISELECT);
    EXPECT_EQ(dlg.GetPathName(), L"");
    EXPECT_EQ(dlg.GetFolderPath(), L"");
    EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}

// A name typed without a folder is taken in the folder the dialog opened in.
TEST(FolderPickerDialogTest, OpensInTheInitialFolder) {
    ScratchDir dir;
    CString first = Folder(dir, L"first"), second = Folder(dir, L"second");
    Folder(dir, L"first\\chosen");
    Folder(dir, L"second\\chosen");
    struct Case {
        CString ctorFolder;
        CString initialDir;  // m_ofn.lpstrInitialDir, which wins
        CString expected;
    } cases[] = {
        {first, L"", first + L"\\chosen"},
        {second, L"", second + L"\\chosen"},
        {first, second, second + L"\\chosen"},
    };
    for (const Case& c : cases) {
        CFolderPickerDialog dlg(c.ctorFolder);
        if (!c.initialDir.IsEmpty()) dlg.m_ofn.lpstrInitialDir = c.initialDir;
        ModalDriver driver([](HWND hDlg) { EnterName(hDlg, L"chosen"); });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.expected.GetString();
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(Lower(dlg.GetPathName()), Lower(c.expected));
        EXPECT_EQ(Lower(dlg.GetFolderPath()), Lower(c.expected));
        EXPECT_EQ(dlg.GetFileName(), L"chosen");
        EXPECT_EQ(Lower(AllPaths(dlg)), Lower(Paths{c.expected.GetString()}));
    }
}

TEST(FolderPickerDialogTest, CancelChoosesNothing) {
    ScratchDir dir;
    CFolderPickerDialog dlg(dir.Path());
    ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dlg.GetPathName(), L"");
}

TEST(FolderPickerDialogTest, MultipleSelectionModeTakesOneFolder) {
    ScratchDir dir;
    CString only = Folder(dir, L"only");
    CFolderPickerDialog dlg(dir.Path(), OFN_ALLOWMULTISELECT);
    ModalDriver driver([](HWND hDlg) { EnterName(hDlg, L"only"); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Lower(AllPaths(dlg)), Lower(Paths{only.GetString()}));
    EXPECT_EQ(Lower(dlg.GetPathName()), Lower(only));
}

namespace {

// Lays results out as DoModal does after the user chose them. (Wine's item dialog gets
// the second of several typed or selected folders wrong, so several are given here.)
class ResultsLayout : public CFolderPickerDialog {
public:
    using CFolderPickerDialog::CFolderPickerDialog;
    BOOL Store(const Paths& folders) {
        CStringArray array;
        for (const std::wstring& f : folders) array.Add(f.c_str());
        return StoreResults(array);
    }
};

}  // namespace

TEST(FolderPickerDialogTest, SeveralFoldersAreListedAsAnOpenDialogListsFiles) {
    struct Case {
        Paths chosen;
        const wchar_t* pathName;  // GetPathName: the folder they are in
    } cases[] = {
        {{L"C:\\data\\a", L"C:\\data\\b c"}, L"C:\\data"},
        {{L"C:\\data\\a", L"D:\\elsewhere\\d", L"C:\\data\\e"}, L"C:\\data"},
        {{L"C:\\x", L"C:\\y"}, L"C:\\"},
    };
    for (const Case& c : cases) {
        ResultsLayout dlg(NULL, OFN_ALLOWMULTISELECT);
        ASSERT_TRUE(dlg.Store(c.chosen));
        EXPECT_EQ(AllPaths(dlg), c.chosen);
        EXPECT_EQ(dlg.GetPathName(), c.pathName);
        EXPECT_EQ(dlg.GetFolderPath(), c.chosen[0].c_str());
    }
    ResultsLayout none(NULL, OFN_ALLOWMULTISELECT);
    EXPECT_FALSE(none.Store({}));
}

// Long names overflow the object's own buffer, which grows; a caller's buffer does not.
TEST(FolderPickerDialogTest, ResultsThatDoNotFitTheCallersBufferAreRefused) {
    std::wstring folder = L"C:\\" + std::wstring(100, L'f');
    Paths chosen;
    for (int i = 0; i < 3; ++i) chosen.push_back(folder + L"\\" + std::wstring(100, (wchar_t)(L'a' + i)));
    ResultsLayout own(NULL, OFN_ALLOWMULTISELECT);
    ASSERT_TRUE(own.Store(chosen));
    EXPECT_EQ(AllPaths(own), chosen);
    ASSERT_TRUE(own.Store(Paths{chosen[0], chosen[1], chosen[2], chosen[0]}));  // grows again
    EXPECT_EQ(AllPaths(own).size(), 4u);

    ResultsLayout small(NULL, OFN_ALLOWMULTISELECT);
    wchar_t buffer[200] = L"";
    small.m_ofn.lpstrFile = buffer;
    small.m_ofn.nMaxFile = 200;
    EXPECT_FALSE(small.Store(chosen));
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(small.m_ofn.lpstrFile, buffer);
    ASSERT_TRUE(small.Store(Paths{L"C:\\fits"}));
    EXPECT_STREQ(buffer, L"C:\\fits");
}

// The browser is opened on a system folder: Wine's browser does not always find a folder
// below the temporary folder's other test folders.
TEST(FolderPickerDialogTest, WithoutTheItemDialogTheFolderBrowserOpensOnTheInitialFolder) {
    NoItemDialogScope browserOnly;
    wchar_t system[MAX_PATH] = L"";
    ASSERT_NE(::GetSystemDirectoryW(system, MAX_PATH), 0u);
    CFolderPickerDialog dlg(system);
    ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDOK); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(Lower(dlg.GetFolderPath()), Lower(system));

    CFolderPickerDialog cancelled(system);
    ModalDriver cancel([](HWND hDlg) { ModalDriver::Click(hDlg, IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetPathName(), L"");
}
