// GlobalHelper's file, path, text-form, monitor, version and message-queue helpers.
#include "GlobalHelper.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sets the current directory for its lifetime and restores the old one at the end.
class CurrentDirectory {
public:
    // The old folder has to be saved before the change. A constructor cannot use the ASSERT
    // macros, so the outcome is kept for the test to check through ok().
    explicit CurrentDirectory(const wchar_t* folder) {
        GetCurrentDirectoryW(MAX_PATH, m_saved);
        m_ok = SetCurrentDirectoryW(folder) != FALSE;
    }
    // The tests declare their ScratchDir first, so this destructor runs before that of the
    // ScratchDir. The order matters because Windows does not remove a folder that is the current
    // directory of a process.
    ~CurrentDirectory() { SetCurrentDirectoryW(m_saved); }
    bool ok() const { return m_ok; }

private:
    wchar_t m_saved[MAX_PATH] = {0};
    bool m_ok = false;
};

bool IsFolder(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit among them, so without the
    // first comparison a missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// --- names and paths ---

TEST(GlobalHelperFileNames, FileNameRules) {
    // A device name is refused only when it is the whole name: "con" fails but "con.txt" passes,
    // and "COM0" to "COM9" are reserved while "COM10" is not. Spaces and full stops are judged by
    // position: fine in the middle, refused at either end.
    const struct {
        const wchar_t* name;
        BOOL valid;
    } cases[] = {
        {L"report.txt", TRUE},   {L"my report", TRUE},    {L"con.txt", TRUE},       {L"COM10", TRUE},
        {L"lpt", TRUE},          {L"a.b.c", TRUE},        {L"", FALSE},             {L" lead", FALSE},
        {L"trail ", FALSE},      {L"trail.", FALSE},      {L".hidden", FALSE},      {L"\ttab", FALSE},
        {L"lpt1", FALSE},        {L"Com9", FALSE},        {L"con", FALSE},          {L"NUL", FALSE},
        {L"PrN", FALSE},         {L"aux", FALSE},         {L"COM0", FALSE},         {L"c:name", FALSE},
        {L"a\"b", FALSE},        {L"a*b", FALSE},         {L"a/b", FALSE},          {L"a<b", FALSE},
        {L"a>b", FALSE},         {L"a?b", FALSE},         {L"a\\b", FALSE},         {L"a|b", FALSE},
    };
    for (const auto& c : cases) EXPECT_EQ(c.valid, GlobalHelper::IsFileNameValid(c.name)) << "\"" << CStringA(c.name).GetString() << "\"";
    // Kept out of the loop because the failure message there converts the name to text.
    EXPECT_FALSE(GlobalHelper::IsFileNameValid(nullptr));
}

TEST(GlobalHelperFileNames, FolderNameRules) {
    // A drive letter that the prefix does not map, found at run time.
    DWORD drives = GetLogicalDrives();
    // The search goes down from Y to D and stops at the first letter whose bit in the drive mask
    // is clear; D, for example, is bit 3. If all of these letters are in use, the assertion below
    // ends the test.
    wchar_t missing = 0;
    for (wchar_t letter = L'Y'; letter >= L'D' && !missing; --letter)
        if (!(drives & (1u << (letter - L'A')))) missing = letter;
    ASSERT_NE(0, missing);
    CString unmappedRoot;
    unmappedRoot.Format(L"%c:\\", missing);

    // A drive root needs its trailing backslash, while a longer path must not have one. The parts
    // below the root follow rules like those for file names, and the drive itself must exist
    // although the folder need not. The last two rows set the limit: the three characters of the
    // root and 516 letters make 519, the longest path accepted.
    const struct {
        CString path;
        BOOL valid;
    } cases[] = {
        {L"C:\\", TRUE},
        {L"c:\\", TRUE},
        {L"C:\\Program Files\\Not Yet Made\\x.y", TRUE},  // need not exist
        {L"C:\\folder\\", FALSE},
        {L"C:\\folder\\\\sub", FALSE},
        {L"C:folder", FALSE},
        {L"C:", FALSE},
        {L"1:\\folder", FALSE},
        {L"C:/folder", FALSE},
        {L"\\\\server\\share", FALSE},
        {L"C:\\folder\\con", FALSE},
        {L"C:\\folder\\name.", FALSE},
        {L"C:\\fo?der", FALSE},
        {unmappedRoot, FALSE},
        {unmappedRoot + L"folder", FALSE},
        {L"C:\\" + CString(L'a', 516), TRUE},   // 519 characters
        {L"C:\\" + CString(L'a', 517), FALSE},  // 520 characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, GlobalHelper::IsFolderNameValid(c.path)) << CStringA(c.path).GetString();
    EXPECT_FALSE(GlobalHelper::IsFolderNameValid(nullptr));
}

TEST(GlobalHelperFileNames, NormalizeReplacesEachReservedCharacter) {
    EXPECT_STREQ(L"a_b_c", GlobalHelper::NormalizeFileName(L"a/b:c", L'_'));
    // One character is replaced by one, so the length does not change: ten reserved characters,
    // the x, and one more. The apostrophe is replaced too, although Windows allows it in file
    // names.
    EXPECT_STREQ(L"----------x-", GlobalHelper::NormalizeFileName(L"/\\|':?*><\"x<", L'-'));
    EXPECT_STREQ(L"Clip 01 (final).avi", GlobalHelper::NormalizeFileName(L"Clip 01 (final).avi", L'_'));
    EXPECT_STREQ(L"", GlobalHelper::NormalizeFileName(nullptr, L'_'));
}

TEST(GlobalHelperFileNames, PathFileNameIsTextAfterLastSeparator) {
    // Both kinds of slash separate, and whichever comes last decides. A path that ends in a
    // separator has an empty file name.
    const struct {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\dir\\file.txt", L"file.txt"}, {L"C:/dir/file.txt", L"file.txt"}, {L"dir\\sub/file", L"file"},
        {L"file.txt", L"file.txt"},          {L"C:\\dir\\", L""},               {L"", L""},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.name, GlobalHelper::ZuUtilGetPathFileName(c.path));
    EXPECT_STREQ(L"", GlobalHelper::ZuUtilGetPathFileName(nullptr));
}

// --- existence and deletion ---

TEST(GlobalHelperFiles, FileExistMatchesFilesFoldersAndWildcards) {
    ScratchDir dir;
    CString file = dir.File(L"sub\\movie.avi");
    // Writing the file also leaves its folder in place, which the check on "sub" below relies on.
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    EXPECT_TRUE(GlobalHelper::FileExist(file));
    EXPECT_TRUE(GlobalHelper::FileExist(dir.Path() + L"\\sub"));
    // Wildcards are matched against the folder's contents, so a pattern counts as existing when at
    // least one entry fits it.
    EXPECT_TRUE(GlobalHelper::FileExist(dir.Path() + L"\\sub\\*.avi"));
    EXPECT_FALSE(GlobalHelper::FileExist(dir.Path() + L"\\sub\\*.mkv"));
    EXPECT_FALSE(GlobalHelper::FileExist(dir.Path() + L"\\sub\\missing.avi"));
    EXPECT_FALSE(GlobalHelper::FileExist(dir.Path() + L"\\nowhere\\movie.avi"));
    EXPECT_FALSE(GlobalHelper::FileExist(L""));
    EXPECT_FALSE(GlobalHelper::FileExist(nullptr));
}

TEST(GlobalHelperFiles, DeleteDirRemovesFolderTreeAndFile) {
    ScratchDir dir;
    // The tree has a nested folder and files on two levels, so removing it takes more than
    // deleting one empty folder.
    ASSERT_TRUE(WriteFileBytes(dir.File(L"tree\\a\\b\\deep.txt"), "deep"));
    ASSERT_TRUE(WriteFileBytes(dir.File(L"tree\\top.txt"), "top"));
    ASSERT_TRUE(WriteFileBytes(dir.File(L"single.txt"), "one"));
    ASSERT_TRUE(WriteFileBytes(dir.File(L"keep.txt"), "keep"));

    EXPECT_TRUE(GlobalHelper::DeleteDir(dir.Path() + L"\\tree"));
    // Checked with the test's own helper, so that a fault in GlobalHelper::FileExist could not
    // hide one in DeleteDir.
    EXPECT_FALSE(FileExists(dir.Path() + L"\\tree"));
    EXPECT_TRUE(GlobalHelper::DeleteDir(dir.Path() + L"\\single.txt"));
    EXPECT_FALSE(FileExists(dir.Path() + L"\\single.txt"));
    EXPECT_TRUE(FileExists(dir.Path() + L"\\keep.txt"));
    EXPECT_FALSE(GlobalHelper::DeleteDir(dir.Path() + L"\\tree"));  // already gone
}

// Records what DeleteDir hands to the shell instead of deleting anything.
struct ShellRecorder {
    // Static because the seam takes a plain function pointer, so Record has no object to write to.
    static std::vector<std::wstring> requests;
    static int WINAPI Record(LPSHFILEOPSTRUCTW op) {
        EXPECT_EQ((UINT)FO_DELETE, op->wFunc);
        // Without FOF_ALLOWUNDO the shell deletes for good and does not use the recycle bin. The
        // three flags required below keep it from showing a dialog that would wait for an answer.
        EXPECT_EQ(0, op->fFlags & FOF_ALLOWUNDO);
        EXPECT_NE(0, op->fFlags & FOF_NOCONFIRMATION);
        EXPECT_NE(0, op->fFlags & FOF_NOERRORUI);
        EXPECT_NE(0, op->fFlags & FOF_SILENT);
        // The shell reads pFrom as a list of names, each ended by a zero, with one more zero after
        // the last. For "abc" the length is 3, so the second zero must be at index 4; without it
        // the shell would read on into whatever follows.
        size_t length = wcslen(op->pFrom);
        EXPECT_EQ(L'\0', op->pFrom[length + 1]) << "the name list must end with a second zero";
        requests.push_back(op->pFrom);
        // Zero is the shell's code for success, so DeleteDir sees a deletion that worked.
        return 0;
    }
    ShellRecorder() {
        // The static list outlives each recorder and has to be emptied for the next one.
        requests.clear();
        GlobalHelper::s_pfnShellFileOperation = Record;
    }
    // Puts the real shell call back even when an assertion leaves the test early, since other
    // tests in this program really delete.
    ~ShellRecorder() { GlobalHelper::s_pfnShellFileOperation = SHFileOperationW; }
};
std::vector<std::wstring> ShellRecorder::requests;

TEST(GlobalHelperFiles, DeleteDirRefusesRootsRelativeAndWildcardPaths) {
    ScratchDir dir;
    // With the folder present and the current directory beside it, relative names such as "victim"
    // point at something real. Their refusal is then due to their form and not to a missing
    // target.
    ASSERT_TRUE(CreateDirectoryW(dir.Path() + L"\\victim", NULL));
    CurrentDirectory here(dir.Path());
    ASSERT_TRUE(here.ok());

    // Has to be in place before the first call: if one of these paths were accepted by mistake, it
    // would only be recorded. Some of them name the root of drive C.
    ShellRecorder recorder;
    // Roots are refused in their plain forms and also when they only appear after resolving:
    // "C:\\windows\\.." leads back to the drive, and "dir\\.." back to the share. Paths that
    // depend on the current folder or drive, and patterns, are refused as well.
    const wchar_t* refused[] = {
        L"",          L"C:\\",          L"C:",          L"c:/",         L"C:\\.",
        L"C:\\windows\\..", L"\\\\server\\share", L"\\\\server\\share\\", L"\\\\server", L"//server/share/",
        L"\\\\server\\share\\dir\\..", L"victim", L".\\victim", L"..", L"\\victim", L"C:victim",
        L"C:\\*",     L"C:\\victim\\*.txt",
    };
    for (const wchar_t* path : refused) EXPECT_FALSE(GlobalHelper::DeleteDir(path)) << CStringA(path).GetString();
    EXPECT_FALSE(GlobalHelper::DeleteDir(nullptr));
    EXPECT_TRUE(recorder.requests.empty());
    EXPECT_TRUE(IsFolder(dir.Path() + L"\\victim"));

    // Accepted forms reach the shell resolved and without a trailing backslash.
    EXPECT_TRUE(GlobalHelper::DeleteDir(dir.Path() + L"\\victim\\"));
    // A folder below a share is accepted by its form alone. The recorder answers for the shell, so
    // no such server is needed.
    EXPECT_TRUE(GlobalHelper::DeleteDir(L"\\\\server\\share\\folder"));
    // A fatal assertion, because the next lines index the list and would read past its end if a
    // request were missing.
    ASSERT_EQ(2u, recorder.requests.size());
    EXPECT_EQ(std::wstring((dir.Path() + L"\\victim").GetString()), recorder.requests[0]);
    EXPECT_EQ(L"\\\\server\\share\\folder", recorder.requests[1]);
}

// --- creation ---

TEST(GlobalHelperFiles, CreateDirectoryMakesEveryMissingFolder) {
    ScratchDir dir;
    // Absolute, with forward slashes and a doubled separator.
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateDirectory(dir.Path() + L"/abs/one\\\\two"));
    EXPECT_TRUE(IsFolder(dir.Path() + L"\\abs\\one\\two"));
    // A folder that is already there counts as success, with or without the trailing backslash.
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateDirectory(dir.Path() + L"\\abs\\one\\two\\"));  // already there

    CurrentDirectory here(dir.Path());
    ASSERT_TRUE(here.ok());
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateDirectory(L"rel\\x\\y"));
    EXPECT_TRUE(IsFolder(dir.Path() + L"\\rel\\x\\y"));
    // A single leading backslash starts at the root of the current drive.
    ASSERT_EQ(L':', dir.Path()[1]);
    // Mid(2) drops the drive and its colon, so "C:\\temp" becomes "\\temp". The current directory
    // was moved into the scratch folder above, so the current drive is the right one and the
    // result lands inside that folder.
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateDirectory(dir.Path().Mid(2) + L"\\rooted\\z"));
    EXPECT_TRUE(IsFolder(dir.Path() + L"\\rooted\\z"));
}

TEST(GlobalHelperFiles, CreateDirectoryFailsAtFolderThatCannotBeMade) {
    ScratchDir dir;
    // A file standing where a folder is needed makes every path through it fail.
    ASSERT_TRUE(WriteFileBytes(dir.File(L"blocker"), "file, not folder"));
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateDirectory(dir.Path() + L"\\blocker\\inner"));
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateDirectory(dir.Path() + L"\\blocker"));  // a file is no folder
    // The folders are made from the top down: "made" succeeds, the next part holds a forbidden
    // character, and nothing is rolled back.
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateDirectory(dir.Path() + L"\\made\\bad|name\\inner"));
    EXPECT_TRUE(IsFolder(dir.Path() + L"\\made"));  // what came before stays
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateDirectory(L"\\\\\\server\\share"));
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateDirectory(L"\\\\server"));  // nothing below the server
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateDirectory(L""));
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateDirectory(nullptr));
}

TEST(GlobalHelperFiles, CreateDirectoryRReportsCreatedExistingOrFailed) {
    ScratchDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File(L"blocker"), "file"));
    // Three results are told apart: 1 when the folder was made, -1 when the name already exists
    // and 0 on failure. Code that tests the result only for non-zero treats the first two alike.
    EXPECT_EQ(1, GlobalHelper::CreateDirectoryR(dir.Path() + L"\\a\\b\\c\\\\"));
    EXPECT_TRUE(IsFolder(dir.Path() + L"\\a\\b\\c"));
    EXPECT_EQ(-1, GlobalHelper::CreateDirectoryR(dir.Path() + L"\\a\\b\\c"));
    EXPECT_EQ(-1, GlobalHelper::CreateDirectoryR(dir.Path() + L"\\a"));
    EXPECT_EQ(0, GlobalHelper::CreateDirectoryR(dir.Path() + L"\\blocker\\sub"));
    // Only the existence of the name is looked at, so a file gives -1 as well. The caller cannot
    // conclude from it that there is a folder.
    EXPECT_EQ(-1, GlobalHelper::CreateDirectoryR(dir.Path() + L"\\blocker"));  // the name is taken
    EXPECT_EQ(0, GlobalHelper::CreateDirectoryR(L"\\\\"));
    EXPECT_EQ(0, GlobalHelper::CreateDirectoryR(L""));
    EXPECT_EQ(0, GlobalHelper::CreateDirectoryR(nullptr));
}

TEST(GlobalHelperFiles, CreateFileMakesFoldersAndKeepsExistingContents) {
    ScratchDir dir;
    // Neither folder exists yet and the separators are mixed, so the call has to cope with both
    // before it can create the file.
    CString fresh = dir.Path() + L"\\x\\y/new.bin";
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateFile(fresh));
    EXPECT_TRUE(FileExists(fresh));
    EXPECT_EQ("", ReadFileBytes(fresh));

    CString existing = dir.File(L"old.txt");
    ASSERT_TRUE(WriteFileBytes(existing, "precious"));
    // An existing file is a success but must be neither replaced nor truncated, which the contents
    // read back below prove.
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateFile(existing));
    EXPECT_EQ("precious", ReadFileBytes(existing));

    // Opened elsewhere for reading and writing: shared, so it still succeeds.
    HANDLE open = CreateFileW(existing, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
    // Were this handle invalid, the next check would pass without testing the shared case.
    ASSERT_NE(INVALID_HANDLE_VALUE, open);
    EXPECT_TRUE(GlobalHelper::ZuUtilCreateFile(existing));
    CloseHandle(open);

    {
        // A bare name has no folder part to create. The block puts the old directory back before
        // the following checks.
        CurrentDirectory here(dir.Path());
        ASSERT_TRUE(here.ok());
        EXPECT_TRUE(GlobalHelper::ZuUtilCreateFile(L"bare.txt"));
    }
    EXPECT_TRUE(FileExists(dir.Path() + L"\\bare.txt"));

    EXPECT_FALSE(GlobalHelper::ZuUtilCreateFile(existing + L"\\inside.txt"));  // folder part is a file
    // The path exists from the first step of this test, but as a folder, so creating a file by
    // that name has to fail.
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateFile(dir.Path() + L"\\x"));         // a folder, not a file
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateFile(L""));
    EXPECT_FALSE(GlobalHelper::ZuUtilCreateFile(nullptr));
}

// --- unique names ---

TEST(GlobalHelperUniqueName, NumbersPastExistingFilesAndFolders) {
    ScratchDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File(L"clip.avi"), "0"));
    ASSERT_TRUE(WriteFileBytes(dir.File(L"clip001.avi"), "1"));
    // The plain name and number 001 are both taken, so the search goes on to 002. The number has
    // three digits and stands before the extension.
    EXPECT_STREQ(dir.Path() + L"\\clip002.avi", GlobalHelper::GenUniquePathName(dir.Path() + L"\\clip.avi"));
    // The forward slash of the input comes back as a backslash, so the result is not always the
    // input with a number added.
    EXPECT_STREQ(dir.Path() + L"\\clip002.avi", GlobalHelper::GenUniquePathName(dir.Path() + L"/clip.avi"));
    // A free name is returned as it is, without a number.
    EXPECT_STREQ(dir.Path() + L"\\fresh.avi", GlobalHelper::GenUniquePathName(dir.Path() + L"\\fresh.avi"));

    // A folder counts as taken too; a full stop in a folder name is no extension.
    ASSERT_TRUE(CreateDirectoryW(dir.Path() + L"\\v1.0", NULL));
    ASSERT_TRUE(CreateDirectoryW(dir.Path() + L"\\v1.0\\out", NULL));
    // Only the last part of the path is searched for an extension. Taking the last full stop of
    // the whole path would put the number into "v1.0".
    EXPECT_STREQ(dir.Path() + L"\\v1.0\\out001", GlobalHelper::GenUniquePathName(dir.Path() + L"\\v1.0\\out"));
    // A missing folder: nothing in it exists.
    EXPECT_STREQ(dir.Path() + L"\\none\\clip.avi", GlobalHelper::GenUniquePathName(dir.Path() + L"\\none\\clip.avi"));
}

TEST(GlobalHelperUniqueName, BareNameStaysRelative) {
    ScratchDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File(L"song.mp3"), "0"));
    CurrentDirectory here(dir.Path());
    ASSERT_TRUE(here.ok());
    // The result stays a bare name and is not extended to a full path; it is looked up in the
    // current directory, where song.mp3 exists.
    EXPECT_STREQ(L"song001.mp3", GlobalHelper::GenUniquePathName(L"song.mp3"));
    EXPECT_STREQ(L"other.mp3", GlobalHelper::GenUniquePathName(L"other.mp3"));
}

TEST(GlobalHelperUniqueName, UnsearchablePathGivesEmptyResult) {
    ScratchDir dir;
    // An empty result tells the caller that no name could be found. Wildcards belong here because
    // a search for them would match other files and say nothing about the name itself.
    const CString bad[] = {
        dir.Path() + L"\\bad|dir\\clip.avi",  // the search refuses the name
        dir.Path() + L"\\*.avi",
        dir.Path() + L"\\clip?.avi",
        dir.Path() + L"\\",  // no file name
        L"",
    };
    for (const CString& path : bad) EXPECT_STREQ(L"", GlobalHelper::GenUniquePathName(path)) << CStringA(path).GetString();
    EXPECT_STREQ(L"", GlobalHelper::GenUniquePathName(nullptr));
}

// --- text forms ---

TEST(GlobalHelperTextForms, S2RectReadsCommaSeparatedFields) {
    // The text after the last comma always becomes the bottom, and the fields before it fill left,
    // top and right in turn. So "1,2" gives left 1 and bottom 2, and in "1,2,3,4,5" the 4 is
    // dropped. A field is read up to its first unfit character: "12abc" is 12 and "x" is 0. In the
    // last row the cut token is 258 zeros and a 1, which makes the top 1, and the remaining 2
    // becomes the bottom.
    const struct {
        CString text;
        RECT rect;
    } cases[] = {
        {L"10,20,300,400", {10, 20, 300, 400}},
        {L"-5, +7,x,12abc", {-5, 7, 0, 12}},
        {L"1,2", {1, 0, 0, 2}},
        {L"1,2,3", {1, 2, 0, 3}},
        {L"1,2,3,4,", {1, 2, 3, 0}},
        {L"1,2,3,4,5", {1, 2, 3, 5}},
        {L"1,2,3,4,5,6", {1, 2, 3, 6}},  // the text after the last comma is always the bottom
        {L"42", {0, 0, 0, 42}},
        {L",,,", {0, 0, 0, 0}},
        {L"", {0, 0, 0, 0}},
        // A token is cut after 259 characters; the rest starts a new token.
        {L"1," + CString(L'0', 258) + L"12", {1, 1, 0, 2}},
    };
    for (const auto& c : cases) {
        RECT r = GlobalHelper::S2Rect(c.text);
        EXPECT_TRUE(EqualRect(&r, &c.rect)) << CStringA(c.text.Left(20)).GetString() << " gave " << r.left << ","
                                            << r.top << "," << r.right << "," << r.bottom;
    }
    const RECT zero = {0, 0, 0, 0};
    RECT none = GlobalHelper::S2Rect(nullptr);
    EXPECT_TRUE(EqualRect(&none, &zero));
    // Five cut tokens and no comma at all: the whole text is the final token.
    RECT uncut = GlobalHelper::S2Rect(CString(L'0', 259 * 5) + L"5");
    const RECT expected = {0, 0, 0, 5};
    EXPECT_TRUE(EqualRect(&uncut, &expected));
}

TEST(GlobalHelperTextForms, Rect2SRoundTripsThroughS2Rect) {
    // Negative coordinates are normal for a window on a monitor to the left of or above the
    // primary one, so the signs have to survive both conversions.
    const RECT rect = {-1920, -8, 1280, 1024};
    CString text = GlobalHelper::Rect2S(rect);
    EXPECT_STREQ(L"-1920,-8,1280,1024", text);
    RECT back = GlobalHelper::S2Rect(text);
    EXPECT_TRUE(EqualRect(&rect, &back));
}

TEST(GlobalHelperTextForms, StrToCTimeGivesLocalMidnightOfValidDates) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString thisYear;
    // The first day of the current year is used because the accepted years end with the present
    // one. A fixed date could not test that limit.
    thisYear.Format(L"%04d-01-01", now.wYear);

    const struct {
        CString text;
        int year, month, day;
    } valid[] = {{L"2020-01-15", 2020, 1, 15}, {L"1999-12-31", 1999, 12, 31}, {thisYear, now.wYear, 1, 1}};
    for (const auto& c : valid) {
        CTime t = GlobalHelper::StrToCTime(c.text);
        // Zero is the failure value, so the test stops here before it takes apart a time that is
        // not one.
        ASSERT_NE(0, t.GetTime()) << CStringA(c.text).GetString();
        EXPECT_EQ(c.year, t.GetYear());
        EXPECT_EQ(c.month, t.GetMonth());
        EXPECT_EQ(c.day, t.GetDay());
        EXPECT_EQ(0, t.GetHour());
        EXPECT_EQ(0, t.GetMinute());
        EXPECT_EQ(0, t.GetSecond());
    }
    // Both midnights in standard time: whole days apart even in a zone that keeps
    // daylight saving time in summer.
    CTime winter = GlobalHelper::StrToCTime(L"2020-01-15");
    CTime summer = GlobalHelper::StrToCTime(L"2020-07-15");
    // 2020 is a leap year: from 15 January to 15 July are 31 + 29 + 31 + 30 + 31 + 30 = 182 days.
    // A summer date converted with daylight saving time would be an hour short of that.
    EXPECT_EQ(182LL * 24 * 3600, summer.GetTime() - winter.GetTime());
}

TEST(GlobalHelperTextForms, StrToCTimeRejectsMalformedAndOutOfRangeDates) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString nextYear;
    nextYear.Format(L"%04d-01-01", now.wYear + 1);
    // The form is strict: two rows are a digit short or long, and "20200-1-15" has the right ten
    // characters but its first hyphen in the wrong place. After these come years outside 1970 to
    // the present, and then months and days out of range.
    const CString bad[] = {
        L"2020-1-15",   L"2020-01-155", L"2020/01/15", L"20200-1-15", L"1969-12-31", nextYear,
        L"2020-00-10",  L"2020-13-10",  L"2020-01-00", L"2020-01-32", L"abcd-ef-gh", L"",
    };
    for (const CString& text : bad) EXPECT_EQ(0, GlobalHelper::StrToCTime(text).GetTime()) << CStringA(text).GetString();
    EXPECT_EQ(0, GlobalHelper::StrToCTime(nullptr).GetTime());

    // East of Greenwich the local midnight of 1970-01-01 lies before the epoch, which
    // the time value cannot hold: that date gives 0 as well.
    wchar_t savedZone[64] = L"";
    // The zone is saved because the change below applies to the whole process.
    bool hadZone = GetEnvironmentVariableW(L"TZ", savedZone, 64) > 0;
    // The sign in TZ counts westwards, so -2 means two hours ahead of UTC. Local midnight on 2
    // January 1970 is then 22:00 UTC on the first, which is the 22 * 3600 expected below; a day
    // earlier it would be two hours before zero.
    _wputenv(L"TZ=XYZ-2");
    // The C runtime keeps the zone it has read, so it must be told to read the variable again,
    // here and after the restore.
    _tzset();
    EXPECT_EQ(0, GlobalHelper::StrToCTime(L"1970-01-01").GetTime());
    EXPECT_EQ(22 * 3600, GlobalHelper::StrToCTime(L"1970-01-02").GetTime());
    _wputenv((CString(L"TZ=") + (hadZone ? savedZone : L"")).GetString());
    _tzset();
}

// --- monitors ---

// The harness has a single screen; with more monitors the region need not be a
// rectangle and the expectations below would not hold.
bool SingleMonitor() { return GetSystemMetrics(SM_CMONITORS) == 1; }

CRect PrimaryMonitor() {
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &info);
    return CRect(info.rcMonitor);
}

TEST(GlobalHelperDisplay, SizesAreBottomRightOfMonitorsAndWorkAreas) {
    CSize display = GlobalHelper::GetValidDisplaySize();
    // The expected value is the right edge and not the width: with a second monitor on the left,
    // an origin of -1920 and a width of 3840 give 1920.
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN), display.cx);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN), display.cy);

    CSize work = GlobalHelper::GetValidWorkAreaSize();
    // The checks above hold for any number of monitors, so only the rest is skipped.
    if (!SingleMonitor()) GTEST_SKIP() << "work area compared on a single monitor only";
    RECT area;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.right, work.cx);
    EXPECT_EQ(area.bottom, work.cy);
}

TEST(GlobalHelperDisplay, PopupGoesBelowOrAboveTheAnchorAndStaysOnScreen) {
    if (!SingleMonitor()) GTEST_SKIP() << "placements computed for a single monitor";
    const CRect m = PrimaryMonitor();
    const int w = 200, h = 100;
    const CPoint mid = m.CenterPoint();
    // The rows follow the order in which places are tried: below with left edges aligned, below
    // with right edges aligned, then the same two above. On a screen of 1920 by 1080 the second
    // anchor starts at 1860, where a popup 200 wide would end at 2060, so it is aligned to the
    // anchor's right edge at 1910 and starts at 1710.
    const struct {
        const char* what;
        CRect anchor;
        CRect expected;
    } cases[] = {
        {"below left", CRect(mid.x, mid.y, mid.x + 50, mid.y + 20), CRect(mid.x, mid.y + 20, mid.x + w, mid.y + 20 + h)},
        {"below right", CRect(m.right - 60, mid.y, m.right - 10, mid.y + 20),
         CRect(m.right - 10 - w, mid.y + 20, m.right - 10, mid.y + 20 + h)},
        {"above left", CRect(mid.x, m.bottom - 30, mid.x + 50, m.bottom - 10),
         CRect(mid.x, m.bottom - 30 - h, mid.x + w, m.bottom - 30)},
        {"above right", CRect(m.right - 60, m.bottom - 30, m.right - 10, m.bottom - 10),
         CRect(m.right - 10 - w, m.bottom - 30 - h, m.right - 10, m.bottom - 30)},
        // A popup whose last row and column are the screen's own fits.
        {"ends on the edge", CRect(m.right - w, m.bottom - h - 20, m.right - w + 50, m.bottom - h),
         CRect(m.right - w, m.bottom - h, m.right, m.bottom)},
        // Nothing fits a popup taller than the screen: the first placement anyway.
        {"none fits", CRect(mid.x, mid.y, mid.x + 50, mid.y + 20),
         CRect(mid.x, mid.y + 20, mid.x + w, mid.y + 20 + m.Height() + 1)},
    };
    for (const auto& c : cases) {
        CRect anchor = c.anchor;
        // Only the size of this rectangle matters; its position at 5,5 is arbitrary and must not
        // show in the result.
        CRect rect(5, 5, 5 + w, 5 + c.expected.Height());
        GlobalHelper::GetValidDisplayRect(anchor, rect);
        // Both arguments are passed by reference. An anchor that lies on the screen must come back
        // unchanged.
        EXPECT_TRUE(anchor == c.anchor) << c.what;
        EXPECT_TRUE(rect == c.expected) << c.what << ": " << rect.left << "," << rect.top << "," << rect.right << ","
                                        << rect.bottom;
    }
}

TEST(GlobalHelperDisplay, AnchorIsClippedToTheScreen) {
    if (!SingleMonitor()) GTEST_SKIP() << "clipping computed for a single monitor";
    const CRect m = PrimaryMonitor();
    // The anchor sticks out on the left, on the right and at the bottom. On a screen of 1920 by
    // 1080 it is cut to 0, 1060, 1919, 1079, so its right and bottom stop at the last pixel. A
    // popup 60 high does not fit below that and goes to rows 1000 to 1060.
    CRect anchor(m.left - 40, m.bottom - 20, m.right + 40, m.bottom + 50);
    CRect rect(0, 0, 100, 60);
    GlobalHelper::GetValidDisplayRect(anchor, rect);
    EXPECT_TRUE(anchor == CRect(m.left, m.bottom - 20, m.right - 1, m.bottom - 1));
    // Below the clipped anchor is off screen, so the popup sits above it, left-aligned.
    EXPECT_TRUE(rect == CRect(m.left, m.bottom - 80, m.left + 100, m.bottom - 20));
}

// --- host version and system ---

TEST(GlobalHelperSystem, ModuleInfoReadsTheExecutablesVersionResource) {
    structMODULE_INFO info = {};
    // A value that is surely wrong, so that the last check proves the field was filled in.
    info.strCopyright = L"untouched";
    ASSERT_TRUE(GlobalHelper::GetLocalModuleInfo(info));
    // MAKELONG takes the low word first, so the version these two values describe is 5.6.7.8.
    EXPECT_EQ(MAKELONG(6, 5), info.dwProductVersionMS);
    EXPECT_EQ(MAKELONG(8, 7), info.dwProductVersionLS);
    // 0x0409 is US English and 1200 is the code page of UTF-16.
    EXPECT_EQ(0x0409, info.wLanguage);
    EXPECT_EQ(1200, info.wCodePage);
    EXPECT_STREQ(L"Copyright (C) Orvale test host", info.strCopyright);
}

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 1) {
        // Only the test's own message uses the pointer. The messages sent while the window is
        // being created arrive before it is set and go to DefWindowProcW.
        auto* seen = reinterpret_cast<std::vector<WPARAM>*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        seen->push_back(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(GlobalHelperSystem, YieldTimeDispatchesQueueAndKeepsQuit) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"OrvaleYieldTimeTest";
    RegisterClassW(&wc);
    // A message-only window is never shown and gets no broadcasts, so no stray messages should
    // disturb the record.
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    ASSERT_NE(nullptr, hwnd);
    std::vector<WPARAM> seen;
    // The window holds a bare pointer to this local, so the window has to be destroyed before the
    // vector goes.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));

    for (WPARAM i = 1; i <= 3; ++i) PostMessageW(hwnd, WM_APP + 1, i, 0);
    // A thread message belongs to no window, so dispatching it reaches no procedure. It still has
    // to be taken from the queue, or the later check finds it.
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 2, 0, 0);
    // The quit request is seen only after the posted messages. YieldTime therefore meets it while
    // emptying the queue and must leave it for the outer message loop, or the program would not
    // end.
    PostQuitMessage(7);
    GlobalHelper::YieldTime();

    EXPECT_EQ((std::vector<WPARAM>{1, 2, 3}), seen);
    // Peeking returns WM_QUIT whatever the filter, so it is taken first.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT swallowed";
    EXPECT_EQ((UINT)WM_QUIT, msg.message);
    // The exit code has to survive as well as the message itself.
    EXPECT_EQ(7u, msg.wParam);
    EXPECT_FALSE(PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) << "message " << msg.message << " left behind";

    // An empty queue returns at once.
    GlobalHelper::YieldTime();
    // Limited to posted messages, because others, such as timer or paint messages, would not be
    // something YieldTime left behind.
    EXPECT_FALSE(PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE));
    DestroyWindow(hwnd);
    // A class cannot be unregistered while a window of it exists, hence the order of these two
    // calls.
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

// The result is a number and not a yes or no: 1 stands for the NT family.
TEST(GlobalHelperSystem, WindowsFamilyIsNt) { EXPECT_EQ(1, GlobalHelper::IsWindowsNTor9x()); }

}  // namespace
