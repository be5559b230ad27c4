// CMemFile: growth in steps, the caller's buffer (fixed or growable), Detach, and the
// exceptions of misuse.
#include <afx.h>
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

// Rewinds first, so the caller's position does not matter, and leaves the position at the end of
// what was read. A short read shortens the result instead of leaving padding in it.
std::string ReadAll(CFile& file) {
    file.SeekToBegin();
    std::string text((size_t)file.GetLength(), '\0');
    UINT got = file.Read(&text[0], (UINT)text.size());
    text.resize(got);
    return text;
}

// A memory file that shows its buffer size.
class ProbeMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    // The buffer size is a protected member of CMemFile, so a derived class is needed to read it.
    // The inherited constructors keep the grow step selectable.
    SIZE_T BufferSize() const { return m_nBufferSize; }
};

TEST(MemFileTest, GrowsInStepsAndReadsBackWhatWasWritten) {
    // The grow step is 16 bytes. Each of the ten pieces, such as "piece 0;", has 8 characters, so
    // 80 bytes are written, and the buffer must be a multiple of 16 that holds them.
    ProbeMemFile file(16);
    EXPECT_EQ(file.GetLength(), 0u);
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        std::string piece = "piece " + std::to_string(i) + ";";
        file.Write(piece.data(), (UINT)piece.size());
        expected += piece;
    }
    EXPECT_EQ(file.GetLength(), expected.size());
    EXPECT_EQ(file.GetPosition(), expected.size());
    EXPECT_EQ(file.BufferSize() % 16, 0u);
    EXPECT_GE(file.BufferSize(), expected.size());
    EXPECT_EQ(ReadAll(file), expected);

    char four[4];
    // Three bytes before the end of 80 is position 77, so the first read of four gets three bytes
    // and the next one gets none.
    EXPECT_EQ(file.Seek(-3, CFile::end), expected.size() - 3);
    EXPECT_EQ(file.Read(four, 4), 3u);  // only what is left
    EXPECT_EQ(file.Read(four, 4), 0u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);

    // The position was 5, which lies past the new end, so it is pulled back to 4.
    file.SetLength(4);  // the position follows a shorter file
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(ReadAll(file), "piec");
    file.Flush();
    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 4u);
}

TEST(MemFileTest, WritingAfterTheEndLeavesZerosInTheGap) {
    CMemFile file(8);
    file.Write("ab", 2);
    EXPECT_EQ(file.Seek(20, CFile::begin), 20u);
    EXPECT_EQ(file.GetLength(), 2u);  // seeking alone does not lengthen the file
    // The write at position 20 makes the length 21. Bytes 2 to 19 were never written, which gives
    // the 18 zeros expected below.
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 21u);
    EXPECT_EQ(ReadAll(file), std::string("ab") + std::string(18, '\0') + "z");
    // Lengthening without a write fills with zeros too: bytes 21 to 29 are the nine new ones.
    file.SetLength(30);
    EXPECT_EQ(ReadAll(file).substr(21), std::string(9, '\0'));
}

TEST(MemFileTest, FixedBufferIsTheWholeFileAndCannotGrow) {
    BYTE buffer[10] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', '!', '!'};
    // With no grow step given, the buffer is fixed and its 8 bytes are the file's content at once.
    // The two '!' bytes lie outside the file and show any write past its end.
    CMemFile file(buffer, 8);
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(ReadAll(file), "abcdefgh");
    file.SeekToBegin();
    file.Write("XY", 2);
    EXPECT_EQ(memcmp(buffer, "XYcdefgh!!", 10), 0);  // written in place

    // Two bytes at position 7 would need a length of 9, one more than the buffer has. The write
    // must fail as a whole: even the byte that would fit is not stored, and length and position
    // stay as they were.
    file.Seek(7, CFile::begin);
    bool thrown = false;
    try {
        file.Write("12", 2);
    } catch (CMemoryException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(memcmp(buffer, "XYcdefgh!!", 10), 0);  // nothing written past the end
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_TRUE(ThrowsLayerException<CMemoryException>([&] { file.SetLength(9); }));
    // In a growable file a seek past the end succeeds, as the gap test shows. With a fixed buffer
    // it needs memory that cannot be had, so it throws.
    EXPECT_TRUE(ThrowsLayerException<CMemoryException>([&] { file.Seek(9, CFile::begin); }));
    file.SetLength(5);  // shrinking needs no memory
    EXPECT_EQ(ReadAll(file), "XYcde");
    file.Close();
    EXPECT_EQ(buffer[0], 'X');  // the caller's buffer is never freed
}

TEST(MemFileTest, GrowableAttachedBufferStartsEmptyAndDetachHandsItBack) {
    // The block comes from malloc because a growable file may reallocate it. After the write
    // below, block may no longer point to valid memory, and the result has to be taken from
    // Detach.
    BYTE* block = (BYTE*)malloc(4);
    memcpy(block, "old!", 4);
    CMemFile file;
    // A grow step other than 0 makes the buffer growable. The 20 bytes written next do not fit in
    // the 4 given, so the file has to enlarge it.
    file.Attach(block, 4, 16);
    EXPECT_EQ(file.GetLength(), 0u);  // its old content is not part of the file
    file.Write("twenty bytes of text", 20);
    EXPECT_EQ(file.GetLength(), 20u);
    // The length is taken before Detach, because the file reports 0 afterwards and the returned
    // pointer carries no size.
    UINT length = (UINT)file.GetLength();
    BYTE* data = file.Detach();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string((char*)data, length), "twenty bytes of text");
    EXPECT_EQ(file.GetLength(), 0u);
    free(data);

    CMemFile own;
    own.Write("mine", 4);
    BYTE* mine = own.Detach();
    EXPECT_EQ(memcmp(mine, "mine", 4), 0);
    free(mine);  // the caller owns it now; the file's destructor leaves it alone
}

TEST(MemFileTest, MisuseThrows) {
    CMemFile file;
    file.Write("abc", 3);
    try {
        // A seek before the start is refused with the cause badSeek, and the position stays at 3,
        // where the write left it.
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
    EXPECT_EQ(file.GetPosition(), 3u);
    // Position 3 minus 4 is -1, so a relative seek is checked by its resulting position.
    EXPECT_TRUE(ThrowsLayerException<CFileException>([&] { file.Seek(-4, CFile::current); }));
    EXPECT_TRUE(ThrowsLayerException<CNotSupportedException>([&] { file.LockRange(0, 1); }));
    EXPECT_TRUE(ThrowsLayerException<CNotSupportedException>([&] { file.UnlockRange(0, 1); }));
    EXPECT_EQ(file.Duplicate(), nullptr);
    BYTE dummy;
    EXPECT_TRUE(ThrowsLayerException<CInvalidArgException>([&] { file.Attach(NULL, 4); }));
    // Attached without a grow step, the single byte counts as content, so the length is 1 and the
    // earlier "abc" is no longer the file.
    file.Attach(&dummy, 1);
    EXPECT_EQ(file.GetLength(), 1u);

    // The memory exception is one shared object: Delete leaves it alive.
    for (int i = 0; i < 2; ++i) {
        // The second round throws after the first has called Delete. It would meet a dead object
        // if Delete had destroyed it.
        try {
            AfxThrowMemoryException();
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
            wchar_t text[64];
            EXPECT_TRUE(e->GetErrorMessage(text, 64));
            e->Delete();
        }
    }
}

}  // namespace
