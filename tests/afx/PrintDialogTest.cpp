// CPrintDialog and CPageSetupDialog: the structures as the constructors set them, what
// the accessors read from them and their DEVMODE and DEVNAMES blocks, the dialogs with
// no printer installed, and with a test printer (Wine's PostScript driver printing to
// FILE:) the defaults, the dialogs driven on the test's thread and who frees the blocks.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>
#include <winspool.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const wchar_t kTestPrinter[] = L"Orvale Test Printer";
const wchar_t kTestDriver[] = L"Orvale Test PostScript";

// Tests that add or expect printers run one at a time across the test processes.
class PrinterLock {
public:
    // The name is shared across processes, so whichever test process creates the mutex first, the
    // others open the same one. It is created unowned, and ownership comes only from the wait that
    // follows.
    PrinterLock() : m_hMutex(::CreateMutexW(NULL, FALSE, L"OrvaleTestPrinters")) {
        // The wait is bounded at 60 seconds, so a stuck process makes Held() return false instead
        // of hanging this one.
        DWORD wait = ::WaitForSingleObject(m_hMutex, 60000);
        // WAIT_ABANDONED also grants ownership: the previous owner ended without releasing the
        // mutex, as after a crash. Its printer may still be installed then, so both fixtures
        // remove the test printer before they do anything else.
        m_bHeld = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~PrinterLock() {
        // Only the owning thread may release a mutex, so this is skipped after a timed-out wait.
        // The lock must also be destroyed on the thread that built it.
        if (m_bHeld) ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
    }
    bool Held() const { return m_bHeld; }

private:
    HANDLE m_hMutex;
    bool m_bHeld;
};

// Uses the usual two calls: the first, with no buffer, reports the bytes needed, and the second
// fills a buffer of that size and gives the count. Only the count is kept.
DWORD PrinterCount() {
    DWORD needed = 0, count = 0;
    ::EnumPrintersW(PRINTER_ENUM_LOCAL, NULL, 2, NULL, 0, &needed, &count);
    // Zero bytes needed means there is nothing to list, so the second call is left out.
    if (!needed) return 0;
    std::vector<BYTE> buffer(needed);
    ::EnumPrintersW(PRINTER_ENUM_LOCAL, NULL, 2, buffer.data(), needed, &needed, &count);
    return count;
}

// A small PostScript printer description for Wine's driver: A4 and Letter.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"ORVALE.PPD\"\n*Manufacturer: \"Orvale\"\n"
    "*Product: \"(Orvale Test Printer)\"\n*ModelName: \"Orvale Test Printer\"\n*NickName: \"Orvale Test Printer\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
    "*OpenUI *PageSize: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*ImageableArea Letter/Letter: \"18 18 594 774\"\n*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n"
    "*DefaultResolution: 300dpi\n*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

// Writes the description afresh on each call, replacing what an earlier run left. A short write
// counts as failure, so the driver is not installed with a truncated file.
bool WriteDescription(const CString& path) {
    HANDLE hFile = ::CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The size less one keeps the string's terminating zero out of the file.
    BOOL ok = ::WriteFile(hFile, kPpd, sizeof kPpd - 1, &written, NULL);
    ::CloseHandle(hFile);
    return ok && written == sizeof kPpd - 1;
}

// Works whether or not the printer exists, since the fixtures call it before adding one as well as
// after the test. The driver and its description file stay in place; only the printer and possibly
// the default entry go.
void RemoveTestPrinter() {
    // Deleting a printer needs a handle opened with this access; a plain open would not be enough.
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_ALL_ACCESS};
    HANDLE hPrinter = NULL;
    if (::OpenPrinterW((LPWSTR)kTestPrinter, &hPrinter, &access)) {
        ::DeletePrinter(hPrinter);
        ::ClosePrinter(hPrinter);
    }
    // The default printer named it; with no printer left there is no default.
    HKEY hKey = NULL;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", 0,
                        KEY_SET_VALUE, &hKey) == ERROR_SUCCESS) {
        // Counted after the deletion above. If another printer remains, the value may name it and
        // must be kept.
        if (PrinterCount() == 0) ::RegDeleteValueW(hKey, L"Device");
        ::RegCloseKey(hKey);
    }
}

// The steps depend on each other: the driver names the description file, the printer names the
// driver, and the default names the printer. A failure returns at once and leaves the earlier
// steps done; TearDown still runs after a failed SetUp and removes the printer if it was added.
bool AddTestPrinter() {
    wchar_t folder[MAX_PATH] = L"";
    DWORD needed = 0;
    // The size is passed in bytes, not characters: 260 characters make 520 bytes.
    if (!::GetPrinterDriverDirectoryW(NULL, NULL, 1, (BYTE*)folder, sizeof folder, &needed)) return false;
    // The subfolder 3 goes with cVersion = 3 below. The result of creating it is ignored because
    // it may already exist; if it really is missing, writing the file fails and reports it.
    CString description = CString(folder) + L"\\3\\orvale.ppd";
    ::CreateDirectoryW(CString(folder) + L"\\3", NULL);
    if (!WriteDescription(description)) return false;
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = (LPWSTR)kTestDriver;
    driver.pDriverPath = (LPWSTR)L"wineps.drv";
    // The same file name that was just written to the driver folder; the two must change together.
    driver.pDataFile = (LPWSTR)L"orvale.ppd";
    driver.pConfigFile = (LPWSTR)L"wineps.drv";
    if (!::AddPrinterDriverW(NULL, 3, (BYTE*)&driver)) return false;
    PRINTER_INFO_2W printer = {};
    printer.pPrinterName = (LPWSTR)kTestPrinter;
    printer.pPortName = (LPWSTR)L"FILE:";
    printer.pDriverName = (LPWSTR)kTestDriver;
    printer.pPrintProcessor = (LPWSTR)L"wineps";
    printer.pDatatype = (LPWSTR)L"RAW";
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    // Level 2 must match the PRINTER_INFO_2W structure passed. Closing the returned handle does
    // not remove the printer, which stays until DeletePrinter.
    HANDLE hPrinter = ::AddPrinterW(NULL, 2, (BYTE*)&printer);
    if (!hPrinter) return false;
    ::ClosePrinter(hPrinter);
    // The dialogs under test are not told a printer name, so they find this one only because it is
    // the default.
    return ::SetDefaultPrinterW(kTestPrinter) != FALSE;
}

// For tests that need a machine without printers. It removes only the test printer, never one that
// belongs to the machine.
class NoPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing touches the
        // printers without the lock.
        ASSERT_TRUE(lock.Held());
        RemoveTestPrinter();
        // What is still counted here belongs to the machine, so the test is skipped rather than
        // failed.
        if (PrinterCount() != 0) GTEST_SKIP() << "this machine has printers";
    }
    PrinterLock lock;
};

class TestPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lock.Held());
        // A printer left by an interrupted run would make AddPrinterW fail because the name is
        // taken.
        RemoveTestPrinter();
        ASSERT_TRUE(AddTestPrinter()) << ::GetLastError();
    }
    void TearDown() override { RemoveTestPrinter(); }
    // As a member, the lock is taken before SetUp and released after TearDown, so the printer is
    // added, used and removed under one hold.
    PrinterLock lock;
};

// A freed handle reports GMEM_INVALID_HANDLE, and a null one has size zero, so both count as dead.
bool IsLiveBlock(HGLOBAL h) { return ::GlobalFlags(h) != GMEM_INVALID_HANDLE && ::GlobalSize(h) != 0; }

// A DEVNAMES block as the system lays it out.
HGLOBAL MakeDevNames(const wchar_t* driver, const wchar_t* device, const wchar_t* port) {
    // Each name gets its own terminating zero, because the three offsets below point at separate
    // strings in this one run.
    std::wstring strings = std::wstring(driver) + L'\0' + device + L'\0' + port + L'\0';
    // The offsets count characters from the start of the block, not bytes. The header is four
    // WORDs, 8 bytes, so the strings begin at character 4. For "drv", "dev" and "port" the offsets
    // come out as 4, 4 + 3 + 1 = 8 and 8 + 3 + 1 = 12.
    size_t header = sizeof(DEVNAMES) / sizeof(wchar_t);
    // Zeroed memory leaves wDefault at 0, so the block does not claim to describe the default
    // printer.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + strings.size() * sizeof(wchar_t));
    DEVNAMES* names = (DEVNAMES*)::GlobalLock(h);
    names->wDriverOffset = (WORD)header;
    names->wDeviceOffset = (WORD)(header + wcslen(driver) + 1);
    names->wOutputOffset = (WORD)(names->wDeviceOffset + wcslen(device) + 1);
    // names + 1 is the first byte after the header, the place that wDriverOffset names.
    memcpy(names + 1, strings.data(), strings.size() * sizeof(wchar_t));
    ::GlobalUnlock(h);
    // The block is handed over unlocked and belongs to the caller, who must free it with
    // GlobalFree.
    return h;
}

// Builds the smallest settings block the copy and collation accessors need. The rest stays zero,
// including the device name and the size of private driver data. The caller owns the result.
HGLOBAL MakeDevMode(short copies, short collate) {
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    DEVMODEW* mode = (DEVMODEW*)::GlobalLock(h);
    mode->dmSize = sizeof(DEVMODEW);
    // dmFields says which members hold values; without these bits a reader may ignore dmCopies and
    // dmCollate.
    mode->dmFields = DM_COPIES | DM_COLLATE;
    mode->dmCopies = copies;
    mode->dmCollate = collate;
    ::GlobalUnlock(h);
    return h;
}

// Gives a dialog blocks of the caller's and takes them back (and frees them) at the end.
struct CallerBlocks {
    // These must name the current blocks. A test that runs a dialog on them has to store the
    // handles back afterwards, since the system may replace them.
    HGLOBAL hDevMode, hDevNames;
    ~CallerBlocks() {
        // EXPECT rather than ASSERT lets both blocks be freed even when a check fails. Where the
        // struct is declared outside the dialog's scope, the checks run after the dialog's
        // destructor and so cover it too.
        EXPECT_TRUE(IsLiveBlock(hDevMode));  // the dialog left them alone
        EXPECT_TRUE(IsLiveBlock(hDevNames));
        ::GlobalFree(hDevMode);
        ::GlobalFree(hDevNames);
    }
};

}  // namespace

TEST(PrintDialogTest, ConstructorsSetTheStructuresUp) {
    const DWORD kDefault = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;
    const DWORD kHooks = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    struct Case {
        BOOL setupOnly;
        DWORD flags;
        // Both hooks are added whatever the caller passes. A print dialog also gets PD_RETURNDC
        // and a setup dialog PD_PRINTSETUP. In the third row PD_RETURNIC is dropped and
        // PD_RETURNDC takes its place, while PD_COLLATE passes through.
        DWORD expected;
    } cases[] = {
        {FALSE, kDefault, kDefault | kHooks | PD_RETURNDC},
        {TRUE, kDefault, kDefault | kHooks | PD_PRINTSETUP},
        {FALSE, PD_RETURNIC | PD_COLLATE, PD_COLLATE | kHooks | PD_RETURNDC},  // no information contexts
    };
    for (const Case& c : cases) {
        CPrintDialog dlg(c.setupOnly, c.flags);
        EXPECT_EQ(dlg.m_pd.lStructSize, sizeof(PRINTDLG));
        EXPECT_EQ(dlg.m_pd.Flags, c.expected) << std::hex << c.flags;
        // The enable flags make the system call these pointers, so flags and pointers have to be
        // set together.
        EXPECT_NE(dlg.m_pd.lpfnPrintHook, nullptr);
        EXPECT_NE(dlg.m_pd.lpfnSetupHook, nullptr);
        // Construction asks the system for no printer. The handles stay null until the caller,
        // GetDefaults or DoModal fills them, and the accessors must answer with null or empty
        // values meanwhile.
        EXPECT_EQ(dlg.m_pd.hDevMode, (HGLOBAL)NULL);
        EXPECT_EQ(dlg.m_pd.hDevNames, (HGLOBAL)NULL);
        EXPECT_EQ(dlg.m_pd.hDC, (HDC)NULL);
        EXPECT_EQ(dlg.GetDevMode(), nullptr);
        EXPECT_EQ(dlg.GetDeviceName(), L"");
        EXPECT_EQ(dlg.CreatePrinterDC(), (HDC)NULL);
    }

    CPageSetupDialog page;
    EXPECT_EQ(page.m_psd.lStructSize, sizeof(PAGESETUPDLG));
    // PSD_INWININIINTLMEASURE is zero: the units follow the user's locale unless a caller adds a
    // units flag, as the margin test further down does.
    EXPECT_EQ(page.m_psd.Flags, (DWORD)(PSD_MARGINS | PSD_INWININIINTLMEASURE | PSD_ENABLEPAGESETUPHOOK |
                                        PSD_ENABLEPAGEPAINTHOOK));
    EXPECT_NE(page.m_psd.lpfnPageSetupHook, nullptr);
    EXPECT_NE(page.m_psd.lpfnPagePaintHook, nullptr);
    EXPECT_EQ(page.m_psd.hDevMode, (HGLOBAL)NULL);
    EXPECT_EQ(page.GetPaperSize(), CSize(0, 0));
    EXPECT_EQ(page.CreatePrinterDC(), (HDC)NULL);
}

TEST(PrintDialogTest, PageChoicesReadFromTheFlags) {
    struct Case {
        DWORD flags;
        BOOL all, range, selection;
        // The structure holds pages 3 to 7 in every row, yet only the PD_PAGENUMS row gives them
        // back; the others give -1.
        int from, to;
    } cases[] = {
        {PD_ALLPAGES, TRUE, FALSE, FALSE, -1, -1},
        {PD_PAGENUMS, FALSE, TRUE, FALSE, 3, 7},
        {PD_SELECTION, FALSE, FALSE, TRUE, -1, -1},
    };
    for (const Case& c : cases) {
        CPrintDialog dlg(FALSE, 0);
        // Replaces the whole word, hook flags included, which does no harm as this dialog is never
        // shown. PD_ALLPAGES is zero, so "all" can only be told by the absence of the other two
        // bits.
        dlg.m_pd.Flags = c.flags;
        dlg.m_pd.nFromPage = 3;
        dlg.m_pd.nToPage = 7;
        EXPECT_EQ(dlg.PrintAll(), c.all) << std::hex << c.flags;
        EXPECT_EQ(dlg.PrintRange(), c.range);
        EXPECT_EQ(dlg.PrintSelection(), c.selection);
        EXPECT_EQ(dlg.GetFromPage(), c.from);
        EXPECT_EQ(dlg.GetToPage(), c.to);
    }
}

// With PD_USEDEVMODECOPIES the settings count the copies and collate; without it (or
// without settings) PRINTDLG's own fields do.
TEST(PrintDialogTest, CopiesAndCollationComeFromTheSettingsOrTheStructure) {
    struct Case {
        DWORD flags;
        bool withDevMode;
        // The settings say 4 and the structure says 2, so the number shows which one was read. The
        // last two rows use the same collating settings but follow the PD_COLLATE flag instead,
        // giving TRUE and then FALSE.
        int copies;
        BOOL collate;
    } cases[] = {
        {PD_USEDEVMODECOPIES, true, 4, TRUE},
        {PD_USEDEVMODECOPIES, false, 2, FALSE},
        {PD_COLLATE, true, 2, TRUE},
        {0, true, 2, FALSE},
    };
    for (const Case& c : cases) {
        CPrintDialog dlg(FALSE, c.flags);
        dlg.m_pd.nCopies = 2;
        CallerBlocks blocks{MakeDevMode(4, DMCOLLATE_TRUE), MakeDevNames(L"drv", L"dev", L"port")};
        // The blocks are made in each row, used or not, so that the checks in ~CallerBlocks have
        // something to look at.
        if (c.withDevMode) dlg.m_pd.hDevMode = blocks.hDevMode;
        EXPECT_EQ(dlg.GetCopies(), c.copies) << std::hex << c.flags << " " << c.withDevMode;
        EXPECT_EQ(dlg.PrintCollate(), c.collate) << std::hex << c.flags << " " << c.withDevMode;
    }
}

TEST(PrintDialogTest, NamesComeFromTheCallersDevNamesWhichStaysTheCallers) {
    // Declared outside both inner scopes, so the same blocks serve two dialogs in turn and are
    // freed after both are gone.
    CallerBlocks blocks{MakeDevMode(1, DMCOLLATE_FALSE), MakeDevNames(L"winspool", L"Office Laser", L"LPT1:")};
    {
        CPrintDialog dlg(TRUE);
        dlg.m_pd.hDevMode = blocks.hDevMode;
        dlg.m_pd.hDevNames = blocks.hDevNames;
        EXPECT_EQ(dlg.GetDriverName(), L"winspool");
        EXPECT_EQ(dlg.GetDeviceName(), L"Office Laser");
        EXPECT_EQ(dlg.GetPortName(), L"LPT1:");
        ASSERT_NE(dlg.GetDevMode(), nullptr);
        EXPECT_EQ(dlg.GetDevMode()->dmSize, sizeof(DEVMODEW));
    }
    {
        CPageSetupDialog page;
        page.m_psd.hDevMode = blocks.hDevMode;
        page.m_psd.hDevNames = blocks.hDevNames;
        // Reading the names again through a second dialog also shows that the first one's
        // destructor left the block intact.
        EXPECT_EQ(page.GetDeviceName(), L"Office Laser");
        EXPECT_EQ(page.GetDriverName(), L"winspool");
        EXPECT_EQ(page.GetPortName(), L"LPT1:");
        // Equal addresses mean the accessor gives the block's own memory, not a copy, so changes
        // made through it reach the caller's settings.
        EXPECT_EQ(page.GetDevMode(), (LPDEVMODE)::GlobalLock(blocks.hDevMode));
        ::GlobalUnlock(blocks.hDevMode);
        page.m_psd.rtMargin = CRect(1, 2, 3, 4);
        page.m_psd.rtMinMargin = CRect(5, 6, 7, 8);
        CRect margins, minimum;
        // Either argument may be null when the caller wants only the other rectangle.
        page.GetMargins(&margins, NULL);
        page.GetMargins(NULL, &minimum);
        EXPECT_EQ(margins, CRect(1, 2, 3, 4));
        EXPECT_EQ(minimum, CRect(5, 6, 7, 8));
    }
}

TEST_F(NoPrinterTest, GetDefaultsFailsAndSaysWhy) {
    for (BOOL setupOnly : {FALSE, TRUE}) {
        CPrintDialog dlg(setupOnly);
        EXPECT_FALSE(dlg.GetDefaults());
        // The reason is kept only until the next common dialog call, so it is read straight after
        // the failure.
        EXPECT_EQ(::CommDlgExtendedError(), (DWORD)PDERR_NODEFAULTPRN);
        EXPECT_EQ(dlg.m_pd.hDevMode, (HGLOBAL)NULL);
        EXPECT_EQ(dlg.m_pd.hDevNames, (HGLOBAL)NULL);
        EXPECT_EQ(dlg.m_pd.hDC, (HDC)NULL);
        // This flag makes the system return defaults without showing a dialog. Left set, it would
        // make a later DoModal on the same object show nothing.
        EXPECT_FALSE(dlg.m_pd.Flags & PD_RETURNDEFAULT);
    }
}

// The system warns with a message box (the object is not attached to it) and the
// dialog ends as cancelled, leaving nothing allocated. (Wine's print dialog warns even
// with PD_NOWARNING and gives no reason; its page setup dialog does both as documented.)
TEST_F(NoPrinterTest, PrintDialogWarnsAndEndsCancelled) {
    for (BOOL setupOnly : {FALSE, TRUE}) {
        CPrintDialog dlg(setupOnly);
        CWnd* attached = nullptr;
        // DoModal blocks until the box is dismissed, so the driver has to click it from within.
        // The lambda is the only moment at which the box's handle can be looked up.
        ModalDriver driver([&](HWND hBox) {
            attached = CWnd::FromHandlePermanent(hBox);
            ModalDriver::Click(hBox, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The pointer starts out null, so the check after this one proves something only if the
        // driver ran.
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(attached, nullptr);
        EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
        EXPECT_EQ(dlg.m_pd.hDevMode, (HGLOBAL)NULL);
        EXPECT_EQ(dlg.m_pd.hDC, (HDC)NULL);
    }
}

TEST_F(NoPrinterTest, PageSetupWarnsUnlessToldNotToAndSaysWhy) {
    for (bool warn : {true, false}) {
        SCOPED_TRACE(warn ? "warning" : "quiet");
        // The two runs differ only in PSD_NOWARNING. Both must end cancelled with the same reason,
        // box or no box.
        CPageSetupDialog dlg(warn ? PSD_MARGINS : PSD_MARGINS | PSD_NOWARNING);
        CWnd* attached = nullptr;
        ModalDriver driver([&](HWND hBox) {
            attached = CWnd::FromHandlePermanent(hBox);
            ModalDriver::Click(hBox, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(::CommDlgExtendedError(), (DWORD)PDERR_NODEFAULTPRN);
        // In the quiet run the driver must not have met any window, so its answer has to equal
        // warn.
        EXPECT_EQ(driver.Ran(), warn);
        EXPECT_EQ(attached, nullptr);
        EXPECT_EQ(dlg.m_psd.hDevMode, (HGLOBAL)NULL);
    }
}

TEST_F(TestPrinterTest, GetDefaultsDescribesTheDefaultPrinterAndLeavesTheBlocksToTheCaller) {
    for (BOOL setupOnly : {FALSE, TRUE}) {
        SCOPED_TRACE(setupOnly ? "setup" : "print");
        // Kept outside the dialog's scope so that the blocks can be examined after its destructor.
        HGLOBAL hDevMode = NULL, hDevNames = NULL;
        {
            CPrintDialog dlg(setupOnly);
            ASSERT_TRUE(dlg.GetDefaults()) << std::hex << ::CommDlgExtendedError();
            EXPECT_EQ(dlg.GetDeviceName(), kTestPrinter);
            EXPECT_EQ(dlg.GetPortName(), L"FILE:");
            // The driver's name is left to the system, so it only has to be present.
            EXPECT_FALSE(dlg.GetDriverName().IsEmpty());
            ASSERT_NE(dlg.GetDevMode(), nullptr);
            EXPECT_STREQ(dlg.GetDevMode()->dmDeviceName, kTestPrinter);
            EXPECT_EQ(dlg.GetCopies(), dlg.GetDevMode()->dmCopies);
            EXPECT_EQ(dlg.GetPrinterDC() != NULL, !setupOnly);  // the print dialog returns a DC
            if (dlg.GetPrinterDC()) {
                EXPECT_EQ(::GetDeviceCaps(dlg.GetPrinterDC(), TECHNOLOGY), DT_RASPRINTER);
                ::DeleteDC(dlg.GetPrinterDC());
            }
            // CreatePrinterDC stores its result in m_pd.hDC, over the one GetDefaults returned.
            // The earlier DC is therefore deleted first, while its handle is still known.
            HDC hDC = dlg.CreatePrinterDC();
            ASSERT_NE(hDC, (HDC)NULL);
            EXPECT_EQ(dlg.m_pd.hDC, hDC);
            ::DeleteDC(hDC);
            // The handles are copied and the dialog keeps its own, so its destructor has every
            // chance to free them; the checks below show that it does not.
            hDevMode = dlg.m_pd.hDevMode;
            hDevNames = dlg.m_pd.hDevNames;
            EXPECT_TRUE(IsLiveBlock(hDevMode));
        }
        // The program may still use them, or free them, after the dialog is gone.
        EXPECT_TRUE(IsLiveBlock(hDevMode));
        EXPECT_TRUE(IsLiveBlock(hDevNames));
        ::GlobalFree(hDevMode);
        ::GlobalFree(hDevNames);
    }
}

TEST_F(TestPrinterTest, BlocksTakenFromTheDialogOrGivenToItStayTheCallers) {
    HGLOBAL hDevMode = NULL, hDevNames = NULL;
    {
        CPrintDialog defaults(TRUE);
        ASSERT_TRUE(defaults.GetDefaults());
        // The swap leaves null in the dialog, which then has nothing to free.
        std::swap(hDevMode, defaults.m_pd.hDevMode);  // taken
        std::swap(hDevNames, defaults.m_pd.hDevNames);
    }
    ASSERT_TRUE(IsLiveBlock(hDevMode));
    ASSERT_TRUE(IsLiveBlock(hDevNames));
    // From here the blocks are freed by this object, and only after the dialog in the inner scope
    // is gone.
    CallerBlocks blocks{hDevMode, hDevNames};
    {
        CPrintDialog dlg(TRUE);
        dlg.m_pd.hDevMode = blocks.hDevMode;
        dlg.m_pd.hDevNames = blocks.hDevNames;
        ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDOK); });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetDeviceName(), kTestPrinter);
        // Has to happen before the dialog is destroyed; otherwise the final checks and frees would
        // use handles that may be out of date.
        blocks.hDevMode = dlg.m_pd.hDevMode;  // the system may have reallocated them
        blocks.hDevNames = dlg.m_pd.hDevNames;
    }
    // ~CallerBlocks checks they outlived the dialog.
}

TEST_F(TestPrinterTest, PrintDialogReturnsThePagesAndCopiesChosen) {
    // The constructor's usual PD_NOPAGENUMS is left out, because it would disable the page range
    // the driver is about to choose.
    CPrintDialog dlg(FALSE, PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 9;
    // The dialog starts at 1 to 9 and the driver picks 2 to 5, so the final values cannot be the
    // starting ones. Both ends must lie between nMinPage and nMaxPage.
    dlg.m_pd.nFromPage = 1;
    dlg.m_pd.nToPage = 9;
    HWND hAttached = NULL;
    // rad3 selects the page range, edt1 and edt2 are its ends and edt3 is the number of copies.
    // m_hWnd is noted here because it is null again once DoModal returns.
    ModalDriver driver([&](HWND hDlg) {
        hAttached = dlg.m_hWnd;
        ::CheckRadioButton(hDlg, rad1, rad3, rad3);
        ::SetDlgItemInt(hDlg, edt1, 2, FALSE);
        ::SetDlgItemInt(hDlg, edt2, 5, FALSE);
        ::SetDlgItemInt(hDlg, edt3, 3, FALSE);
        ModalDriver::Click(hDlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK) << std::hex << ::CommDlgExtendedError();
    EXPECT_EQ(hAttached, driver.Dialog());
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_FALSE(dlg.PrintAll());
    EXPECT_EQ(dlg.GetFromPage(), 2);
    EXPECT_EQ(dlg.GetToPage(), 5);
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_EQ(dlg.GetDeviceName(), kTestPrinter);
    // The constructor added PD_RETURNDC, so a DC comes back without being asked for, and the
    // caller has to delete it.
    ASSERT_NE(dlg.GetPrinterDC(), (HDC)NULL);
    ::DeleteDC(dlg.GetPrinterDC());
}

namespace {

// Records the steps of the sample page the dialog draws.
class WatchedPageSetup : public CPageSetupDialog {
public:
    std::vector<UINT> steps;
    int prepared = 0;
    UINT PreDrawPage(WORD wPaper, WORD wFlags, LPPAGESETUPDLG pPSD) override {
        ++prepared;
        // The hook must pass the object's own structure, so that an override may use either one.
        EXPECT_EQ(pPSD, &m_psd);
        return CPageSetupDialog::PreDrawPage(wPaper, wFlags, pPSD);
    }
    UINT OnDrawPage(CDC* pDC, UINT nMessage, LPRECT lpRect) override {
        EXPECT_NE(pDC->GetSafeHdc(), (HDC)NULL);
        EXPECT_NE(lpRect, nullptr);
        steps.push_back(nMessage);
        // The base class's answer goes back to the system, so recording a step does not change
        // what is drawn.
        return CPageSetupDialog::OnDrawPage(pDC, nMessage, lpRect);
    }
};

}  // namespace

TEST_F(TestPrinterTest, PageSetupReturnsPaperAndMarginsAndDrawsThroughTheObject) {
    HGLOBAL hDevMode = NULL;
    {
        WatchedPageSetup dlg;
        // Fixes the units, which would otherwise depend on the locale and make the numbers below
        // vary between machines.
        dlg.m_psd.Flags |= PSD_INTHOUSANDTHSOFINCHES;
        // Left 0.5, top 0.75, right 1 and bottom 1.25 inches. All four differ, so swapped sides
        // would show.
        dlg.m_psd.rtMargin = CRect(500, 750, 1000, 1250);  // PSD_MARGINS: the dialog starts with these
        HWND hAttached = NULL;
        // The sample page is painted only when the window gets round to it. Forcing a redraw
        // before the click makes sure the drawing steps are recorded before the dialog closes.
        ModalDriver driver([&](HWND hDlg) {
            hAttached = dlg.m_hWnd;
            ::RedrawWindow(hDlg, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ModalDriver::Click(hDlg, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << std::hex << ::CommDlgExtendedError();
        EXPECT_EQ(hAttached, driver.Dialog());
        EXPECT_EQ(dlg.GetDeviceName(), kTestPrinter);
        // A point is 1/72 inch, so 595 points give about 8264 thousandths and 842 give about
        // 11694. The tolerance of 10 allows for rounding between units.
        CSize paper = dlg.GetPaperSize();
        // A4 (595 by 842 points) in thousandths of an inch.
        EXPECT_LT(std::abs(paper.cx - 8264), 10) << paper.cx;
        EXPECT_LT(std::abs(paper.cy - 11694), 10) << paper.cy;
        CRect margins, minimum;
        dlg.GetMargins(&margins, &minimum);
        EXPECT_EQ(margins, CRect(500, 750, 1000, 1250));
        EXPECT_GE(margins.left, minimum.left);
        EXPECT_GT(dlg.prepared, 0);
        // Only the page and margin steps are looked for, not an exact list, because the number of
        // repaints is up to the system.
        EXPECT_NE(std::find(dlg.steps.begin(), dlg.steps.end(), (UINT)WM_PSD_FULLPAGERECT), dlg.steps.end());
        EXPECT_NE(std::find(dlg.steps.begin(), dlg.steps.end(), (UINT)WM_PSD_MARGINRECT), dlg.steps.end());
        HDC hDC = dlg.CreatePrinterDC();
        EXPECT_NE(hDC, (HDC)NULL);
        ::DeleteDC(hDC);
        hDevMode = dlg.m_psd.hDevMode;
        EXPECT_TRUE(IsLiveBlock(hDevMode));
    }
    // The system allocated this block during DoModal and nobody took it, so the dialog frees it.
    // Blocks from GetDefaults, by contrast, outlive their dialog.
    EXPECT_FALSE(IsLiveBlock(hDevMode));
}
