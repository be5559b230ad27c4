// CFile, CStdioFile and CFileFind: the find loop on zero, one and several matches,
// line reading in text and binary mode, 8-bit text conversion, read-and-append
// opening, and failures reported without losing the file.
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <locale.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reads from the current position, not from the start, so callers can skip a byte-order mark or
// check what is left. A read that fails must also clear the string, or the last line would seem to
// come twice.
std::vector<std::wstring> ReadAllLines(CStdioFile& f) {
    std::vector<std::wstring> lines;
    CString line;
    while (f.ReadString(line)) lines.push_back(line.GetString());
    EXPECT_FALSE(f.ReadString(line));  // stays at the end
    EXPECT_TRUE(line.IsEmpty());
    return lines;
}

typedef std::vector<std::wstring> Lines;

}  // namespace

TEST(FileFind, FindNextFileReportsWhetherAnotherMatchFollows) {
    for (int matches : {0, 1, 3}) {
        SCOPED_TRACE(matches);
        ScratchDir dir;
        // This file does not fit the pattern, so the case of zero matches runs on a folder that is
        // not empty.
        WriteFileBytes(dir.File(L"other.dat"), "x");
        for (int i = 0; i < matches; ++i) {
            CString name;
            name.Format(L"file%d.txt", i);
            WriteFileBytes(dir.File(name), std::string(i + 1, 'a'));
        }
        CFileFind ff;
        BOOL more = ff.FindFile(dir.Path() + L"\\*.txt");
        // FindFile already tells whether there is a match, but makes none current; the first
        // FindNextFile does that.
        EXPECT_EQ(matches > 0, more != FALSE);
        EXPECT_TRUE(ff.GetFileName().IsEmpty());  // nothing is current before FindNextFile
        std::vector<std::wstring> names;
        int calls = 0;
        while (more) {
            // The return value speaks of the match after the one just made current. With three
            // files it is TRUE, TRUE, FALSE, and the entry must be read after each call. A loop
            // that read entries only on TRUE would lose the last file.
            more = ff.FindNextFile();
            ++calls;
            names.push_back(ff.GetFileName().GetString());
            // The root ends with a backslash, so joining it to the name gives the full path.
            EXPECT_EQ(ff.GetRoot() + ff.GetFileName(), ff.GetFilePath());
        }
        EXPECT_EQ(matches, calls);
        // The order of matches depends on the file system, so the names are sorted before
        // comparing. The numbers have one digit, so sorting as text keeps them in step with i.
        std::sort(names.begin(), names.end());
        for (int i = 0; i < matches; ++i) EXPECT_EQ(L"file" + std::to_wstring(i) + L".txt", names[i]);
        if (matches > 0) {
            // After the FALSE the last match is still current, also after another call.
            CString last = ff.GetFileName();
            EXPECT_FALSE(ff.FindNextFile());
            EXPECT_EQ(last, ff.GetFileName());
            EXPECT_FALSE(ff.IsDirectory());
        }
        ff.Close();
        EXPECT_TRUE(ff.GetFileName().IsEmpty());
        EXPECT_FALSE(ff.FindNextFile());
    }
}

TEST(FileFind, EntryDetails) {
    ScratchDir dir;
    WriteFileBytes(dir.File(L"sub\\Skin.Name.bmp"), std::string(1234, 'b'));
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(dir.Path() + L"\\sub\\*.bmp"));
    ff.FindNextFile();
    EXPECT_STREQ(L"Skin.Name.bmp", ff.GetFileName());
    // Only the last extension is dropped; the dot inside the name stays.
    EXPECT_STREQ(L"Skin.Name", ff.GetFileTitle());
    EXPECT_EQ(dir.Path() + L"\\sub\\", ff.GetRoot());
    EXPECT_EQ(dir.Path() + L"\\sub\\Skin.Name.bmp", ff.GetFilePath());
    EXPECT_EQ(L"file://" + ff.GetFilePath(), ff.GetFileURL());
    EXPECT_EQ(1234u, ff.GetLength());
    EXPECT_FALSE(ff.IsDots());
    EXPECT_FALSE(ff.IsReadOnly());
    FILETIME ft = {};
    ASSERT_TRUE(ff.GetLastWriteTime(&ft));
    CTime written;
    ASSERT_TRUE(ff.GetLastWriteTime(written));
    // Both forms of GetLastWriteTime must give the same time, once the FILETIME is converted.
    EXPECT_EQ(CTime(ft), written);
    CTimeSpan age = CTime::GetCurrentTime() - written;
    // An hour either way allows for clocks that differ a little, yet catches a time that is wrong
    // by whole hours from a time zone.
    EXPECT_LT(age.GetTotalSeconds(), 3600);
    EXPECT_GT(age.GetTotalSeconds(), -3600);

    // A folder listing shows the dots and the subfolder as directories.
    int dots = 0, dirs = 0;
    // The same object starts a second search without a Close in between.
    BOOL more = ff.FindFile(dir.Path() + L"\\*");
    while (more) {
        more = ff.FindNextFile();
        // The dots are tested first because they are directories too; the listing holds ".", ".."
        // and "sub".
        if (ff.IsDots()) ++dots;
        else if (ff.IsDirectory() && ff.GetFileName() == L"sub") ++dirs;
    }
    EXPECT_EQ(2, dots);
    EXPECT_EQ(1, dirs);
    EXPECT_FALSE(ff.FindFile(dir.Path() + L"\\missing\\*.*"));
}

TEST(StdioFile, TextModeLines) {
    // A line feed ends a line and does not begin another, so "one" and "one\n" both give one line
    // while "\n\n" gives two empty ones. In text mode "\r\n" counts as a line feed.
    struct Case {
        const char* bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {L"one"}},
        {"one\n", {L"one"}},
        {"a\r\nb\n\n\r\nlast", {L"a", L"b", L"", L"", L"last"}},
        {"\n\n", {L"", L""}},
        {"tab\there\r\n", {L"tab\there"}},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CString path = dir.File(L"t.txt");
        WriteFileBytes(path, c.bytes);
        // Declared inside the loop, so the file is closed before the next case writes the same
        // path.
        CStdioFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::typeText));
        EXPECT_EQ(c.lines, ReadAllLines(f));
    }
}

TEST(StdioFile, BinaryModeReadsUtf16UnitsUpToEachLineFeed) {
    ScratchDir dir;
    CString path = dir.File(L"English.lang");
    // Line feeds end lines; a CR before one stays; the last line needs no line feed.
    WriteUtf16File(path, L"HEADER\r\n#0001#\"caf\u00e9 \u4e2d\"\n\n\r\nlast");
    CStdioFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite));
    // Seek counts bytes, and the mark is one UTF-16 unit, hence 2.
    EXPECT_EQ(2u, f.Seek(2, CFile::begin));  // past the byte-order mark
    EXPECT_EQ((Lines{L"HEADER\r", L"#0001#\"caf\u00e9 \u4e2d\"", L"", L"\r", L"last"}), ReadAllLines(f));

    // The buffer form keeps the line feed and splits lines longer than the buffer.
    f.SeekToBegin();
    wchar_t buf[6];
    ASSERT_NE(nullptr, f.ReadString(buf, 6));
    // A size of 6 leaves room for five characters and the terminator: the byte-order mark and
    // "HEAD". The next call goes on from there and stops after the line feed.
    EXPECT_STREQ(L"\uFEFFHEAD", buf);
    ASSERT_NE(nullptr, f.ReadString(buf, 6));
    EXPECT_STREQ(L"ER\r\n", buf);
    // Eight bytes back from the end are the four UTF-16 units of "last".
    f.Seek(-8, CFile::end);
    ASSERT_NE(nullptr, f.ReadString(buf, 6));
    EXPECT_STREQ(L"last", buf);
    EXPECT_EQ(nullptr, f.ReadString(buf, 6));
    EXPECT_EQ(nullptr, f.ReadString(buf, 1));
    f.Close();

    // An odd trailing byte is no character.
    WriteFileBytes(path, std::string("A\0B\0C", 5));
    CStdioFile odd(path, CFile::modeRead | CFile::typeBinary);
    EXPECT_EQ(Lines{L"AB"}, ReadAllLines(odd));
}

TEST(StdioFile, WritingTextAndBinary) {
    ScratchDir dir;
    CString path = dir.File(L"out.txt");
    // The locale belongs to the whole process and decides how text mode converts characters, so it
    // is set here and put back to "C" once the code page 1252 part is done.
    setlocale(LC_ALL, "C");
    {
        // The inner block closes the file at its end, which flushes the stream before the bytes
        // are checked.
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        // In the "C" locale a character is its own byte value; others become "?"
        // without dropping the rest of the line.
        f.WriteString(L"caf\u00e9 \u4e2d end\n");
        f.WriteString(L"second\n");
    }
    // Text mode writes each line feed as CR LF. The Chinese character has no single byte and turns
    // into one "?".
    EXPECT_EQ(std::string("caf\xe9 ? end\r\nsecond\r\n"), ReadFileBytes(path));
    {
        CStdioFile f(path, CFile::modeRead);
        EXPECT_EQ((Lines{L"caf\u00e9 ? end", L"second"}), ReadAllLines(f));
    }

    // With a locale of code page 1252 the euro sign has its byte 0x80.
    ASSERT_NE(nullptr, setlocale(LC_ALL, "English_United States.1252"));
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.WriteString(L"\u20ac 5\n");
    }
    EXPECT_EQ(std::string("\x80 5\r\n"), ReadFileBytes(path));
    {
        // Reading back needs the same locale as writing: under "C" the byte 0x80 would come back
        // as the character with value 0x80, not as the euro sign.
        CStdioFile f(path, CFile::modeRead);
        EXPECT_EQ(Lines{L"\u20ac 5"}, ReadAllLines(f));
    }
    setlocale(LC_ALL, "C");

    // Binary mode writes the UTF-16 units as they are, line feeds untranslated.
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString(L"\uFEFFa\u4e2d\n");
    }
    // The literal is split after \xFE, or the "a" would be taken as another hex digit. The 8 bytes
    // are four units, each with its low byte first.
    EXPECT_EQ(std::string("\xFF\xFE" "a\0\x2d\x4e\n\0", 8), ReadFileBytes(path));
}

TEST(StdioFile, ReadAndAppendKeepsTheContentAndCreatesMissingFiles) {
    ScratchDir dir;
    CString path = dir.File(L"lang_miss.txt");
    // modeCreate makes a missing file, and modeNoTruncate keeps the content of an existing one.
    const UINT flags = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeText;
    for (const wchar_t* line : {L"#0001#\"one\"", L"#0002#\"two\""}) {
        CStdioFile f;
        ASSERT_TRUE(f.Open(path, flags));
        Lines before = ReadAllLines(f);  // reading starts at the beginning
        // The character at index 4 is the last digit of the number, so "1" marks the first pass,
        // when the file has just been made and is empty.
        EXPECT_EQ(before.size(), line[4] == L'1' ? 0u : 1u);
        // A C stream may go from reading to writing only at the end of the file or after a seek;
        // ReadAllLines has just reached the end.
        f.WriteString(line);
        f.WriteString(L"\n");
        f.Close();
    }
    EXPECT_EQ("#0001#\"one\"\r\n#0002#\"two\"\r\n", ReadFileBytes(path));

    // Writes go to the end even after the read position was moved back.
    CStdioFile f(path, flags);
    CString first;
    ASSERT_TRUE(f.ReadString(first));
    f.SeekToBegin();
    f.WriteString(L"three\n");
    // The seek is needed between writing and reading on the same stream, and it also lets the
    // check see the whole file, with the new line last.
    f.SeekToBegin();
    EXPECT_EQ((Lines{L"#0001#\"one\"", L"#0002#\"two\"", L"three"}), ReadAllLines(f));
}

TEST(StdioFile, OpenModesDecideTruncationAndWhereWritesGo) {
    // With modeReadWrite alone the five bytes "new\r\n" replace "old l", and "ine\r\n" remains
    // behind them. modeWrite alone keeps the old line and adds to it.
    struct Case {
        UINT flags;
        const char* after;
    } cases[] = {
        {CFile::modeCreate | CFile::modeWrite, "new\r\n"},
        {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "old line\r\nnew\r\n"},
        {CFile::modeWrite, "old line\r\nnew\r\n"},          // appends, never overwrites
        {CFile::modeReadWrite, "new\r\nine\r\n"},           // from the start
        {CFile::modeCreate | CFile::modeReadWrite, "new\r\n"},
    };
    ScratchDir dir;
    CString path = dir.File(L"modes.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The starting content is written anew for each case, so no mode sees the result of the
        // one before.
        WriteFileBytes(path, "old line\r\n");
        CStdioFile f;
        ASSERT_TRUE(f.Open(path, c.flags));
        f.WriteString(L"new\n");
        f.Close();
        EXPECT_EQ(c.after, ReadFileBytes(path));
    }
    CStdioFile f;
    // Without modeCreate a missing file is an error, and the attempt must not leave an empty file
    // behind.
    EXPECT_FALSE(f.Open(dir.File(L"absent.txt"), CFile::modeWrite));
    EXPECT_FALSE(FileExists(dir.File(L"absent.txt")));
}

TEST(File, ReadWriteSeekAndLength) {
    ScratchDir dir;
    CString path = dir.File(L"data.bin");
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_EQ(path, f.GetFilePath());
    EXPECT_STREQ(L"data.bin", f.GetFileName());
    EXPECT_STREQ(L"data", f.GetFileTitle());
    f.Write("0123456789", 10);
    EXPECT_EQ(10u, f.GetLength());
    EXPECT_EQ(10u, f.GetPosition());
    EXPECT_EQ(4u, f.Seek(4, CFile::begin));
    // The zeroed buffer ends the three bytes read below as a string; Read itself adds no
    // terminator.
    char buf[16] = {};
    EXPECT_EQ(3u, f.Read(buf, 3));
    EXPECT_STREQ("456", buf);
    // Reading three bytes from 4 left the position at 7, so two back is 5.
    EXPECT_EQ(5u, f.Seek(-2, CFile::current));
    EXPECT_EQ(5u, f.Seek(-100, CFile::begin));  // a failed seek leaves the position
    EXPECT_EQ(10u, f.SeekToEnd());
    EXPECT_EQ(0u, f.Read(buf, sizeof buf));
    // Shortening cuts the end off: of the ten digits "012345" remains.
    f.SetLength(6);
    EXPECT_EQ(6u, f.GetLength());
    CFileStatus status;
    ASSERT_TRUE(f.GetStatus(status));
    EXPECT_EQ(6u, status.m_size);
    f.Close();
    EXPECT_EQ(CFile::hFileNull, f.m_hFile);
    EXPECT_EQ("012345", ReadFileBytes(path));

    // modeNoTruncate keeps the content; modeCreate alone empties the file.
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(6u, f.GetLength());
    f.Close();
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(0u, f.GetLength());
    f.Close();

    // The static form takes a path and needs no open file, unlike the member call above.
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(0u, status.m_size);
    EXPECT_EQ(path, status.m_szFullName);
    CString renamed = dir.File(L"renamed.bin");
    EXPECT_TRUE(CFile::Rename(path, renamed));
    // The first call moved the file, so there is nothing left under the old name. Remove below
    // fails the second time for the same reason.
    EXPECT_FALSE(CFile::Rename(path, renamed));
    EXPECT_TRUE(CFile::Remove(renamed));
    EXPECT_FALSE(CFile::Remove(renamed));
    EXPECT_FALSE(CFile::GetStatus(renamed, status));
}

TEST(File, FailuresAreReportedAndNothingIsLost) {
    ScratchDir dir;
    CString missing = dir.File(L"missing.txt");
    CFileException error;
    CFile f;
    EXPECT_FALSE(f.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);
    EXPECT_EQ(missing, error.m_strFileName);
    wchar_t message[256];
    EXPECT_TRUE(error.GetErrorMessage(message, 256));
    // A missing folder is reported as badPath, unlike a missing file in an existing folder, which
    // gives fileNotFound.
    EXPECT_FALSE(f.Open(dir.Path() + L"\\no\\such\\x.txt", CFile::modeRead, &error));
    EXPECT_EQ(CFileException::badPath, error.m_cause);
    EXPECT_FALSE(f.Open(L"", CFile::modeRead, &error));

    // The opening constructors throw, which a host catches by pointer.
    bool caught = false;
    try {
        CStdioFile s(missing, CFile::modeRead);
    } catch (CFileException* e) {
        // The cause must be read before Delete, which frees the exception object.
        caught = e->m_cause == CFileException::fileNotFound;
        e->Delete();
    }
    EXPECT_TRUE(caught);
    EXPECT_FALSE(FileExists(missing));

    // An exclusively opened file cannot be opened again, and keeps its content.
    CString busy = dir.File(L"busy.txt");
    WriteFileBytes(busy, "keep");
    CFile owner(busy, CFile::modeRead | CFile::shareExclusive);
    CStdioFile other;
    // modeCreate would empty the file, so the refusal has to come before any truncation.
    EXPECT_FALSE(other.Open(busy, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    // The exclusive owner must close first, or the content could not be read for the check.
    owner.Close();
    EXPECT_EQ("keep", ReadFileBytes(busy));

    // Operations on a closed file do nothing.
    CStdioFile closed;
    CString line;
    EXPECT_FALSE(closed.ReadString(line));
    closed.WriteString(L"x");
    EXPECT_EQ(0u, closed.GetLength());
}

TEST(File, FailedReadsAndWritesThrowAndTheFileKeepsItsContent) {
    ScratchDir dir;
    CString path = dir.File(L"kept.txt");
    ASSERT_TRUE(WriteFileBytes(path, "kept"));
    // Runs an operation and returns the cause of the exception it throws, or -1 if it throws none,
    // so a call that wrongly succeeds also fails the comparison.
    auto cause = [](auto f) {
        try {
            f();
        } catch (CFileException* e) {
            int c = e->m_cause;
            e->Delete();
            return c;
        }
        return -1;
    };
    {
        CFile readOnly(path, CFile::modeRead);
        EXPECT_EQ(CFileException::accessDenied, cause([&] { readOnly.Write("lost", 4); }));
        char buffer[8] = {};
        // Asking for eight bytes of a four-byte file returns 4, and the next call returns 0;
        // neither throws.
        EXPECT_EQ(4u, readOnly.Read(buffer, 8));  // the end of the file is no failure
        EXPECT_EQ(0u, readOnly.Read(buffer, 8));
        CFile writeOnly(dir.File(L"w.txt"), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(CFileException::accessDenied, cause([&] { writeOnly.Read(buffer, 8); }));
    }
    {
        CStdioFile text(path, CFile::modeRead | CFile::typeText);
        EXPECT_EQ(CFileException::genericException, cause([&] { text.Write("lost", 4); }));
        // The same refused write has another cause through WriteString: diskFull, where Write
        // gives genericException.
        EXPECT_EQ(CFileException::diskFull, cause([&] { text.WriteString(L"lost"); }));
        CString line;
        EXPECT_TRUE(text.ReadString(line));  // the stream still reads after the failures
        EXPECT_EQ(CString(L"kept"), line);
    }
    // Checked after the blocks have closed their files, so anything still buffered would have
    // reached the disk.
    EXPECT_EQ("kept", ReadFileBytes(path));
}
