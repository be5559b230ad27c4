// The diagnostic log (line form, 8-bit text, cut, rotation, path limits) and the
// language index, whose unknown names are reported there.
#include <GlobalHelper.h>
#include <ZuAppPref.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

#include <locale.h>
#include <regex>
#include <string>

namespace {

// The log is named after the library's own file.
const wchar_t kLogName[] = L"Orvale71U.dll.1.log";
const wchar_t kOlderLogName[] = L"Orvale71U.dll.2.log";

// The first call returns the size with the terminating zero, which is not part of the result:
// three single-byte characters give n = 4 and a string of 3. A size of 1 means empty text, so the
// second call is left out.
std::string Ansi(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, NULL, NULL);
    return out;
}

// Year first and zero-padded, so comparing two of these texts as strings orders them by time. The
// header check relies on that.
std::string Timestamp(const SYSTEMTIME& t) {
    char text[32];
    snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
    return text;
}

// Points the temporary folder (TMP and TEMP, which GetTempPathW reads) at a
// scratch folder for the test's lifetime.
class LogFolder : public ::testing::Test {
protected:
    // Lets a test move the temporary folder once more while m_temp is in force.
    static void PointTempAt(const CString& folder) { TempFolderScope::PointAt(folder); }
    CString LogPath(const wchar_t* name = kLogName) const { return m_dir.Path() + L"\\" + name; }
    std::string Log(const wchar_t* name = kLogName) const { return ReadFileBytes(LogPath(name)); }

    // Must stay declared before m_temp, whose initializer uses its path; members are built in the
    // order of declaration.
    ScratchDir m_dir;
    TempFolderScope m_temp{m_dir.Path() + L"\\"};
};

}  // namespace

TEST_F(LogFolder, EventsWriteAHeaderLineAndAMessageLine) {
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    // The code has two uses: it must appear in the header as 0000beef, and it must still be the
    // last error after the call, so logging does not disturb the caller's error handling.
    SetLastError(0xBEEF);
    WriteLogEvent("Sample.cpp", 42, L"disk full");
    EXPECT_EQ(0xBEEFu, GetLastError());
    SetLastError(ERROR_FILE_NOT_FOUND);
    WriteLogEvent("Other.cpp", 7, NULL);
    SetLastError(0);
    // The line below works out this line's number from its own, so nothing may be put between the
    // two.
    ZU_LOG_EVENT(L"");
    const int macroLine = __LINE__ - 1;
    GetLocalTime(&after);

    std::string log = Log();
    std::smatch m;
    const std::string stamp = "(\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d)";
    // Groups 1, 2 and 4 are the time stamps and group 3 is the source path. The path is captured
    // and compared later as plain text, because its dots and backslashes would have a meaning
    // inside the expression.
    std::regex form("Sample\\.cpp\\(42\\): " + stamp + " 0000beef\r\ndisk full\r\n" +  //
                    "Other\\.cpp\\(7\\): " + stamp + " 00000002\r\n\r\n" +           //
                    "(.*)\\(" + std::to_string(macroLine) + "\\): " + stamp + " 00000000\r\n\r\n");
    ASSERT_TRUE(std::regex_match(log, m, form)) << log;
    // Group 3 is left out since it holds the path. The stamps have whole seconds, so equality with
    // either limit is allowed.
    for (int i : {1, 2, 4}) {
        EXPECT_LE(Timestamp(before), m[i].str());
        EXPECT_GE(Timestamp(after), m[i].str());
    }
    EXPECT_EQ(__FILE__, m[3].str()) << "the source path as the build recorded it";
}

TEST_F(LogFolder, LinesAreStoredWholeAs8BitText) {
    WriteLog(L"%d-%s", 5, L"x");
    // The expected bytes come from the same conversion to the ANSI code page, so the test holds
    // whether or not that page has these characters.
    WriteLog(L"before \u00D1\u4E2D\u0416 after");
    WriteLog(L"one\ntwo");
    WriteLog(L"100%% sure");
    std::string expected = "5-x\r\n";
    expected += "before " + Ansi(L"\u00D1\u4E2D\u0416") + " after\r\n";
    // A line feed inside the text becomes a full CR LF, and the doubled percent sign comes out as
    // one because the text is a format string.
    expected += "one\r\ntwo\r\n100% sure\r\n";
    EXPECT_EQ(expected, Log()) << "ANSI code page " << GetACP();
}

TEST_F(LogFolder, OutputIsCutTo1023Characters) {
    // The lengths lie on both sides of the limit: 1022 and 1023 stay whole, 1024 and 3000 become
    // 1023. The line end is added after the cut and does not count towards it.
    for (int length : {1022, 1023, 1024, 3000}) {
        // Writes are appended, so without this the log would still hold the line of the previous
        // length.
        DeleteFileW(LogPath());
        std::wstring text(length, L'x');
        WriteLog(L"%s", text.c_str());
        EXPECT_EQ(std::string(length < 1023 ? length : 1023, 'x') + "\r\n", Log()) << length;
    }
}

TEST_F(LogFolder, LogIsRotatedOnceItExceeds8192Bytes) {
    // Leaves room for "abc" and its line end: 8187 + 5 = 8192, the largest size that is still
    // kept.
    const std::string filler(8192 - 5, '-');
    ASSERT_TRUE(WriteFileBytes(LogPath(), filler));
    ASSERT_TRUE(WriteFileBytes(LogPath(kOlderLogName), "older predecessor\r\n"));

    WriteLog(L"abc");  // exactly 8192 bytes: kept
    EXPECT_EQ(filler + "abc\r\n", Log());
    EXPECT_EQ("older predecessor\r\n", Log(kOlderLogName));

    WriteLog(L"x");  // 8195 bytes: becomes the predecessor, replacing the older one
    // Rotation happens at the end of the write that crosses the limit, so there is no current log
    // until the next write creates one.
    EXPECT_FALSE(FileExists(LogPath()));
    EXPECT_EQ(filler + "abc\r\nx\r\n", Log(kOlderLogName));

    WriteLog(L"fresh");
    EXPECT_EQ("fresh\r\n", Log());
    EXPECT_EQ(filler + "abc\r\nx\r\n", Log(kOlderLogName));
}

TEST_F(LogFolder, TemporaryFolderTooLongWritesNothing) {
    // The temporary folder (with its trailing backslash) must stay below
    // 250 - length of "\Orvale71U.dll", that is 235 characters at most.
    for (int length : {235, 236, 300}) {
        CString folder = m_dir.Path() + L"\\";
        // Fills up to one character less than wanted, as the backslash is the last one. A folder
        // of 60 characters gets 174 letters for a length of 235.
        folder += CString(L'd', length - folder.GetLength() - 1);
        folder += L'\\';
        ASSERT_EQ(length, folder.GetLength());
        // CreateDirectoryW takes no plain path of 248 characters or more, so the folder of 300 is
        // only named, not made.
        if (length < MAX_PATH - 12) {
            ASSERT_TRUE(CreateDirectoryW(folder, NULL));
        }
        PointTempAt(folder);
        WriteLog(L"long temp");
        WriteLogEvent("Sample.cpp", 1, L"event");
        std::string log = ReadFileBytes(folder + kLogName);
        if (length == 235) {
            // The header's time varies, so only the text before it is compared. Position 0 also
            // shows that nothing was written earlier.
            EXPECT_EQ(0u, log.find("long temp\r\nSample.cpp(1): ")) << log;
        } else {
            EXPECT_FALSE(FileExists(folder + kLogName)) << length;
        }
    }
}

TEST_F(LogFolder, LanguageIndexFollowsTheStoredName) {
    RegistrySandbox registry;
    _AppInfo info;
    info[AI_PREF_KEY] = L"Software\\Orvale Tests\\Prefs";
    g_pref.SetAppInfo(&info);

    struct Case {
        const wchar_t* language;
        int index;
        bool reported;
    } cases[] = {
        {L"English", 0, false},
        {L"ENGLISH", 0, false},
        {L"deutsch", 3, false},
        {L"Espa\u00F1ol", 5, false},
        {L"ESPA\u00D1OL", 5, false},
        {L"espa\u00F1ol", 5, false},
        {L"FRAN\u00C7AIS", 2, false},
        {L"\u4E2D\u6587(\u7B80\u4F53)", 4, false},
        {L"\u4E2D\u6587(\u7B80\u4F53", 4, false},
        {L"\u4E2D\u6587(\u7E41\u9AD4)", 0, false},
        {L"\u65E5\u672C\u8A9E", 1, false},
        {L"Italiano", 0, true},
        {L"English ", 0, true},
        {L"Espanol", 0, true},
        {L"", 0, true},
    };
    // Case folding must not depend on the C runtime's locale.
    for (const char* locale : {"C", ""}) {
        ASSERT_NE(nullptr, setlocale(LC_ALL, locale));
        for (const Case& c : cases) {
            // The stored name is changed through the preferences, and the log is deleted after
            // that, so what it holds afterwards comes from the lookup alone.
            ASSERT_TRUE(g_pref.PutString(L"language", c.language));
            DeleteFileW(LogPath());
            EXPECT_EQ(c.index, GlobalHelper::GetPrefLangID()) << (const char*)CStringA(c.language) << " " << locale;
            std::string log = Log();
            // Index 0 is the answer for English and for unknown names alike; only the log line
            // tells the two apart.
            if (c.reported) {
                std::regex form("source/GlobalHelper\\.cpp\\(\\d+\\): \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d [0-9a-f]{8}\r\n"
                                "lang err\r\n");
                EXPECT_TRUE(std::regex_match(log, form)) << log;
            } else {
                EXPECT_EQ("", log);
            }
        }
    }
    // The locale belongs to the whole process, so later tests would otherwise run under the user's
    // locale.
    setlocale(LC_ALL, "C");

    // A missing name is created empty and reported.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, info[AI_PREF_KEY], L"language");
    DeleteFileW(LogPath());
    EXPECT_EQ(0, GlobalHelper::GetPrefLangID());
    EXPECT_NE(std::string::npos, Log().find("lang err\r\n"));
    // The default "x" is not returned, because the lookup before has already stored an empty name.
    EXPECT_STREQ(L"", g_pref.GetString(L"language", NULL, L"x"));
}
