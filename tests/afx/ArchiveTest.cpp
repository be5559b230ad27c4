// CArchive: values, strings, objects and collections in MFC's byte layout, through
// memory and disk files, and damaged archives that must fail cleanly.
#include <afxdisp.h>
#include <afxtempl.h>
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// --- serializable classes of the tests ---

class ArchItem : public CObject {
    // One number and one link are enough to build shared references and cycles. Objects read back
    // belong to the test, which deletes each one once however many pointers lead to it.
    DECLARE_SERIAL(ArchItem)
public:
    ArchItem() = default;
    explicit ArchItem(LONG v, CObject* pLink = NULL) : value(v), link(pLink) {}
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        // The link goes through the archive's object operator, so it becomes a null, an index of
        // something already stored, or a whole nested object. Both branches must name the fields
        // in the same order.
        if (ar.IsStoring()) ar << value << link;
        else ar >> value >> link;
    }
    LONG value = 0;
    CObject* link = NULL;  // not owned
};
IMPLEMENT_SERIAL(ArchItem, CObject, 1)

class ArchOther : public CObject {
    // Adds no data, so in the expected bytes an object of this class is its class tag alone. It
    // serves as the second class for index and type-mismatch cases.
    DECLARE_SERIAL(ArchOther)
};
IMPLEMENT_SERIAL(ArchOther, CObject, 1)

// Schema 1 had a number only; schema 2 added a name.
class ArchVersioned : public CObject {
    DECLARE_SERIAL(ArchVersioned)
public:
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar << number << name;
            return;
        }
        // The archive tells the schema once per object, so it is kept in a field. A second call
        // would return (UINT)-1, which would pass the test for 2 below and read a name that is not
        // there.
        readSchema = ar.GetObjectSchema();
        ar >> number;
        if (readSchema >= 2) ar >> name;
    }
    LONG number = 0;
    CString name;
    UINT readSchema = 0;
};
// VERSIONABLE_SCHEMA lets objects of schema 1 reach Serialize. Without it a different schema is
// refused with badSchema, as the ArchItem row of the damaged archives shows.
IMPLEMENT_SERIAL(ArchVersioned, CObject, VERSIONABLE_SCHEMA | 2)

class ArchDynamicOnly : public CObject {
    // Has a runtime class but no serialization support, so storing it must throw
    // CNotSupportedException.
    DECLARE_DYNAMIC(ArchDynamicOnly)
};
IMPLEMENT_DYNAMIC(ArchDynamicOnly, CObject)

// A host's own element type with its own SerializeElements.
struct Pair {
    CString key;
    int weight = 0;
    bool operator==(const Pair& o) const { return key == o.key && weight == o.weight; }
};

}  // namespace

// A specialization must stand in the namespace of its template, so the unnamed namespace is closed
// around it. It must also come before CArray<Pair> is first serialized.
template <>
void AFXAPI SerializeElements<Pair>(CArchive& ar, Pair* pElements, INT_PTR nCount) {
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring()) ar << pElements[i].key << pElements[i].weight;
        else ar >> pElements[i].key >> pElements[i].weight;
    }
}

namespace {

// --- helpers ---

std::string FromHex(const char* hex) {
    // Blanks only separate groups for the reader and may stand between bytes, not inside one: each
    // group needs an even number of digits.
    std::string bytes;
    for (const char* p = hex; *p;) {
        if (*p == ' ') { ++p; continue; }
        bytes += (char)strtol(std::string(p, 2).c_str(), NULL, 16);
        p += 2;
    }
    return bytes;
}

std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: a negative char shifted right would index before the digit table.
    for (unsigned char c : bytes) { hex += digits[c >> 4]; hex += digits[c & 15]; }
    return hex;
}

std::string Utf16Hex(const wchar_t* text) {
    // The terminator is left out, and the bytes are in memory order: L"a" gives 6100.
    return ToHex(std::string((const char*)text, wcslen(text) * sizeof(wchar_t)));
}

std::string FileBytes(CFile& file) {
    file.SeekToBegin();
    std::string bytes((size_t)file.GetLength(), '\0');
    // An empty file is left alone, since there is no first byte to read into. The result shrinks
    // to what was really read.
    if (!bytes.empty()) bytes.resize(file.Read(&bytes[0], (UINT)bytes.size()));
    return bytes;
}

using ArchiveStep = std::function<void(CArchive&)>;

// Runs put on a storing archive over a memory file and returns the bytes. Tests pass a small
// buffer size to check that the layout does not depend on where the buffer is flushed.
std::string Stored(const ArchiveStep& put, int nBufSize = 4096) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, nBufSize);
    put(ar);
    // Values may still sit in the archive's buffer; closing writes them to the file before it is
    // read.
    ar.Close();
    return FileBytes(file);
}

void Loaded(const std::string& bytes, const ArchiveStep& get, int nBufSize = 4096) {
    CMemFile file;
    file.Write(bytes.data(), (UINT)bytes.size());
    // Writing left the position at the end, where the archive would find nothing to load.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, nBufSize);
    get(ar);
}

// The cause of the CArchiveException that loading throws: -1 for none, -2 for an
// exception of another kind.
int LoadFailure(const std::string& bytes, const ArchiveStep& get) {
    // The derived type is caught first, or the CException handler would take it too. MFC throws
    // pointers, hence the Delete calls. Anything that is not a CException passes through and fails
    // the test.
    try {
        Loaded(bytes, get);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

struct Case {
    const char* name;
    ArchiveStep put;
    ArchiveStep check;  // reads what put wrote and compares
};

template <class T>
Case Same(const char* name, T value) {
    // The value is captured by copy, because the case is run long after this function has
    // returned.
    return {name, [value](CArchive& ar) { ar << value; },
            [value](CArchive& ar) {
                T read{};
                ar >> read;
                EXPECT_TRUE(read == value);
            }};
}

Case Count(const char* name, DWORD_PTR n) {
    return {name, [n](CArchive& ar) { ar.WriteCount(n); }, [n](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), n); }};
}

std::vector<Case> ValueCases() {
    POINT point = {-7, 8};
    SIZE size = {9, -10};
    RECT rect = {1, -2, 3, -4};
    // The lengths sit on both sides of the points where the prefix grows. A string of 300 needs
    // more than a one-byte length, 0xFFFD is the last to fit a WORD, and 0xFFFE needs a DWORD
    // because that WORD marks Unicode text. Counts use a WORD up to 0xFFFE; 0xFFFF is the escape
    // to a DWORD, and on 64-bit 0xFFFFFFFF is the escape to eight bytes.
    return {
        Same("BYTE", (BYTE)0xAB), Same("WORD", (WORD)0xBEEF), Same("LONG", (LONG)-123456789),
        Same("DWORD", (DWORD)0xDEADBEEF), Same("int", -5), Same("unsigned", 4000000000u),
        Same("short", (short)-2), Same("char", 'z'), Same("wchar_t", L'\x20AC'), Same("bool", true),
        Same("float", 1.25f), Same("double", -3.5e100), Same("LONGLONG", (LONGLONG)-0x123456789ABCLL),
        Same("ULONGLONG", 0xFEDCBA9876543210ULL), Same("empty CString", CString()),
        Same("CString", CString(L"Gr\u00FC\u00DFe \u20AC")), Same("CString of 300", CString(L'x', 300)),
        Same("CString of 0xFFFD", CString(L'w', 0xFFFD)), Same("CString of 0xFFFE", CString(L'z', 0xFFFE)),
        Same("CString of 70000", CString(L'y', 70000)), Same("CStringA", CStringA("plain")),
        Same("CStringA of 300", CStringA('q', 300)), Same("CPoint", CPoint(3, -4)), Same("CSize", CSize(5, 6)),
        Same("CRect", CRect(1, 2, 3, 4)), Same("POINT", CPoint(point)), Same("SIZE", CSize(size)),
        Same("RECT", CRect(rect)), Same("CTime", CTime(2020, 5, 6, 7, 8, 9)),
        Same("CTimeSpan", CTimeSpan(1, 2, 3, 4)), Same("COleDateTime", COleDateTime(2021, 1, 2, 3, 4, 5)),
        Same("COleDateTimeSpan", COleDateTimeSpan(1.5)), Count("count 0", 0), Count("count 0xFFFE", 0xFFFE),
        Count("count 0xFFFF", 0xFFFF), Count("count 0xFFFFFFFE", 0xFFFFFFFE),
#ifdef _WIN64
        Count("count 0xFFFFFFFF", 0xFFFFFFFF), Count("count 2^40", (DWORD_PTR)1 << 40),
#endif
    };
}

// Writes all cases into one archive and reads them back in the same order. A case that reads too
// much or too little therefore upsets the ones after it as well.
void StoreAndLoadAll(CFile& file, int nBufSize, const std::vector<Case>& cases) {
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        for (const Case& c : cases) c.put(ar);
        // Closing flushes the last values, which the loading archive below needs to find in the
        // file.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, nBufSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ar);
    }
    BYTE extra;
    // Nothing may be left over: the checks must have consumed exactly what was written.
    EXPECT_EQ(ar.Read(&extra, 1), 0u);
}

TEST(ArchiveTest, EveryValueTypeRoundTripsThroughMemoryAndDisk) {
    ScratchDir dir;
    // The second size asks for a small buffer, which the longer strings overrun on both writing
    // and reading.
    for (int nBufSize : {4096, 16}) {
        SCOPED_TRACE(nBufSize);
        CMemFile memory;
        StoreAndLoadAll(memory, nBufSize, ValueCases());
        CFile disk(dir.File(L"values.bin"), CFile::modeCreate | CFile::modeReadWrite);
        StoreAndLoadAll(disk, nBufSize, ValueCases());
    }
}

// What MFC writes, byte for byte.
TEST(ArchiveTest, BytesAreMfcLayout) {
    ArchItem first(7), second(8);
    ArchOther other;
    CStringArray strings;
    strings.Add(L"a");
    strings.Add(L"bc");
    CByteArray bytes;
    for (BYTE b : {1, 2, 3}) bytes.Add(b);
    CWordArray words;
    words.Add(0x0102);
    CDWordArray dwords;
    dwords.Add(0x01020304);
    CUIntArray uints;  // not serializable in MFC either
    uints.Add(1);
    CObArray objects;
    objects.Add(&first);
    objects.Add(NULL);
    objects.Add(&first);
    CMapStringToString map;
    map.SetAt(L"k", L"v");
    // A class seen for the first time: the tag 0xFFFF, schema 1, a name length of 8 and the name
    // without a terminator, all numbers low byte first.
    std::string item = "ffff 0100 0800" + ToHex("ArchItem");
    // After the Unicode marker fffeff, ff announces a WORD length: 2c01 is 0x012C, or 300. Each x
    // then takes two bytes.
    std::string longText = "fffeff ff2c01";
    for (int i = 0; i < 300; ++i) longText += "7800";

    // Classes and objects share one numbering that starts at 1, with 0 for null. In "two objects
    // of one class", ArchItem is 1 and first is 2. The class reference 0180 is 0x8001, the class
    // bit with index 1, and leads to second as 3. ArchOther takes 4 and its object 5, so the final
    // 0300 means second again.
    struct Expected {
        const char* name;
        ArchiveStep put;
        std::string hex;
    } table[] = {
        {"int", [](CArchive& ar) { ar << 0x01020304; }, "04030201"},
        {"WORD and BYTE", [](CArchive& ar) { ar << (WORD)0x1234 << (BYTE)0x56; }, "341256"},
        {"bool", [](CArchive& ar) { ar << true << false; }, "0100"},
        {"double", [](CArchive& ar) { ar << 1.0; }, "000000000000f03f"},
        {"CRect", [](CArchive& ar) { ar << CRect(1, 2, 3, -1); }, "01000000 02000000 03000000 ffffffff"},
        {"CString of 3", [](CArchive& ar) { ar << CString(L"abc"); }, "fffeff03 610062006300"},
        {"empty CString", [](CArchive& ar) { ar << CString(); }, "fffeff00"},
        {"CString of 300", [](CArchive& ar) { ar << CString(L'x', 300); }, longText},
        {"CStringA", [](CArchive& ar) { ar << CStringA("abc"); }, "03616263"},
        {"counts", [](CArchive& ar) { ar.WriteCount(5); ar.WriteCount(0xFFFF); ar.WriteCount(0x10000); },
         "0500 ffffffff0000 ffff00000100"},
        {"CTime", [](CArchive& ar) { ar << CTime((__time64_t)0x123456789); }, "8967452301000000"},
        {"COleDateTime", [](CArchive& ar) { ar << COleDateTime(1.5); }, "00000000 000000000000f83f"},
        {"null object", [](CArchive& ar) { ar << (CObject*)NULL; }, "0000"},
        {"class written twice",
         [](CArchive& ar) {
             // Both calls write a class header without an object. The first gives the full form
             // and index 1, the second just the reference 0x8001.
             ar.SerializeClass(RUNTIME_CLASS(ArchItem));
             ar.WriteClass(RUNTIME_CLASS(ArchItem));
         },
         item + "0180"},
        {"object written twice", [&](CArchive& ar) { ar << &first << &first; }, item + "07000000 0000 0200"},
        {"two objects of one class", [&](CArchive& ar) { ar << &first << &second << &other << &second; },
         item + "07000000 0000 0180 08000000 0000 ffff 0100 0900" + ToHex("ArchOther") + "0300"},
        {"CStringArray", [&](CArchive& ar) { strings.Serialize(ar); }, "0200 fffeff01 6100 fffeff02 62006300"},
        {"CByteArray", [&](CArchive& ar) { bytes.Serialize(ar); }, "0300 010203"},
        {"CWordArray", [&](CArchive& ar) { words.Serialize(ar); }, "0100 0201"},
        {"CDWordArray", [&](CArchive& ar) { dwords.Serialize(ar); }, "0100 04030201"},
        {"CUIntArray", [&](CArchive& ar) { uints.Serialize(ar); }, ""},
        {"CObArray", [&](CArchive& ar) { objects.Serialize(ar); }, "0300" + item + "07000000 0000 0000 0200"},
        {"CMapStringToString", [&](CArchive& ar) { map.Serialize(ar); }, "0100 fffeff01 6b00 fffeff01 7600"},
        {"collection by pointer", [&](CArchive& ar) { ar << &bytes; },
         "ffff 0000 0a00" + ToHex("CByteArray") + "0300 010203"},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        // Passing through bytes and back removes the blanks of the table, so the comparison is
        // digit by digit and a failure prints readable hex.
        std::string expected = ToHex(FromHex(e.hex.c_str()));
        EXPECT_EQ(ToHex(Stored(e.put)), expected);
        EXPECT_EQ(ToHex(Stored(e.put, 16)), expected);
    }
}

// Forms that MFC's readers accept although this writer never makes them.
TEST(ArchiveTest, ReadsAnsiAndUnicodeStringsIntoEitherType) {
    // Each length form opens with an escape from the shorter one: a byte, ff with a WORD, ffffff
    // with a DWORD, and seven ff bytes with eight bytes. The prefix fffeff says that the
    // characters are UTF-16, and the length that follows uses the same forms. The rows thus spell
    // "abc" in each form tried.
    struct {
        const char* hex;
        const wchar_t* text;
    } table[] = {
        {"03616263", L"abc"},
        {"fffeff03 610062006300", L"abc"},
        {"ff0300 616263", L"abc"},
        {"ffffff03000000 616263", L"abc"},
        {"fffeff ffffff 03000000 610062006300", L"abc"},
        {"ffffffffffffff0300000000000000 616263", L"abc"},
        {"02 e9e8", L"\u00E9\u00E8"},  // code page 1252
        {"00", L""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.hex);
        std::string bytes = FromHex(row.hex);
        Loaded(bytes, [&](CArchive& ar) {
            CString wide;
            ar >> wide;
            EXPECT_STREQ(wide, row.text);
        });
        // The same bytes are loaded afresh into the other string type, so each row covers a
        // conversion in one of the two directions.
        Loaded(bytes, [&](CArchive& ar) {
            CStringA narrow;
            ar >> narrow;
            EXPECT_STREQ(narrow, CStringA(row.text));
        });
    }
}

TEST(ArchiveTest, ObjectsKeepTheirIdentityAndCycles) {
    ArchItem a(1), b(2);
    a.link = &b;
    b.link = &a;
    // Storing a also stores b through the link, and b's link back to a is then just an index. This
    // ends only because an object gets its index before its contents are written. The later &b and
    // &a are references too.
    std::string bytes = Stored([&](CArchive& ar) { ar << &a << &b << (CObject*)NULL << &a; });
    Loaded(bytes, [](CArchive& ar) {
        ArchItem *ra, *rb, *rnull, *again;
        ar >> ra >> rb >> rnull >> again;
        ASSERT_TRUE(ra && rb);
        EXPECT_EQ(ra->value, 1);
        EXPECT_EQ(rb->value, 2);
        EXPECT_EQ(ra->link, rb);
        EXPECT_EQ(rb->link, ra);
        EXPECT_EQ(rnull, nullptr);
        // The same pointer as ra, not a copy, which is why two deletes free everything that was
        // loaded.
        EXPECT_EQ(again, ra);
        delete ra;
        delete rb;
    });
}

// An object the archive did not write (the document itself, say) is mapped on both sides.
TEST(ArchiveTest, MappedObjectsResolveOnBothSides) {
    ArchItem owner(0), child(5, &owner);
    std::string bytes = Stored([&](CArchive& ar) {
        // Gives owner an index without writing it, so child's link is stored as a bare reference.
        // Without this call the whole owner would go into the archive.
        ar.MapObject(&owner);
        ar << &child;
    });
    ArchItem loadedOwner;
    Loaded(bytes, [&](CArchive& ar) {
        // Has to come at the same point in the sequence as on the storing side, or the indexes of
        // the two sides would no longer agree.
        ar.MapObject(&loadedOwner);
        ArchItem* read;
        ar >> read;
        EXPECT_EQ(read->link, &loadedOwner);
        delete read;
    });
}

// Past index 0x7FFF references take a DWORD after 0x7FFF, with the class bit for classes.
TEST(ArchiveTest, BigIndexesUseTheLongForm) {
    // With the class at index 1, this many items push the last one to 0x8000, the first index that
    // does not fit the short form.
    std::vector<ArchItem> items(0x7FFF);
    ArchOther otherA, otherB;
    std::string bytes = Stored([&](CArchive& ar) {
        for (ArchItem& item : items) ar << &item;
        ar << &otherA << &otherB << &items.back() << &otherB;
    });
    // Items take the indexes 2...0x8000; ArchOther is class 0x8001, otherA 0x8002.
    // otherB by class reference, then the last item and otherB by object reference.
    std::string tail = ToHex(FromHex("ff7f 01800080 ff7f 00800000 ff7f 03800000"));
    std::string hex = ToHex(bytes);
    ASSERT_GT(hex.size(), tail.size());
    // Only the end is compared, since the items before it use the short form that the layout test
    // covers.
    EXPECT_EQ(hex.substr(hex.size() - tail.size()), tail);
    Loaded(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read(items.size());
        for (CObject*& p : read) ar >> p;
        ArchOther *ra, *rb;
        CObject *lastAgain, *rbAgain;
        ar >> ra >> rb >> lastAgain >> rbAgain;
        EXPECT_NE(ra, rb);
        EXPECT_EQ(lastAgain, read.back());
        EXPECT_EQ(rbAgain, rb);
        // lastAgain and rbAgain point to objects already in hand and must not be deleted a second
        // time.
        for (CObject* p : read) delete p;
        delete ra;
        delete rb;
    });
}

TEST(ArchiveTest, VersionableClassesReadOlderSchemas) {
    ArchVersioned current;
    current.number = 3;
    current.name = L"three";
    std::string bytes = Stored([&](CArchive& ar) { ar << &current << &current; });
    Loaded(bytes, [](CArchive& ar) {
        ArchVersioned* read;
        ar >> read;
        EXPECT_EQ(read->readSchema, 2u);
        EXPECT_STREQ(read->name, L"three");
        delete read;
    });
    // Two objects of schema 1 (the second by class index) and nothing more.
    std::string old = FromHex(("ffff 0100 0d00" + ToHex("ArchVersioned") + "09000000 0180 0a000000").c_str());
    Loaded(old, [](CArchive& ar) {
        ArchVersioned *first, *second;
        ar >> first >> second;
        EXPECT_EQ(first->readSchema, 1u);
        // The second object has no schema of its own in the bytes: the archive must remember the
        // one read with the class.
        EXPECT_EQ(second->readSchema, 1u);
        EXPECT_EQ(second->number, 10);
        EXPECT_TRUE(second->name.IsEmpty());
        delete first;
        delete second;
    });
    // Reads a class header alone, so that no Serialize uses up the schema before the two calls
    // here.
    Loaded(FromHex(("ffff 0100 0d00" + ToHex("ArchVersioned")).c_str()), [](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(ArchVersioned));
        EXPECT_EQ(ar.GetObjectSchema(), 1u);
        EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1);  // told once
    });
}

TEST(ArchiveTest, CollectionsRoundTrip) {
    // The same item goes into several collections of one archive. It is written in full the first
    // time and as an index afterwards, so all the loaded collections must hold one and the same
    // pointer.
    ArchItem shared(4);
    CStringList stringList;
    stringList.AddTail(L"one");
    stringList.AddTail(L"two");
    CObList obList;
    obList.AddTail(&shared);
    obList.AddTail(&shared);
    CMapStringToOb stringToOb;
    stringToOb.SetAt(L"s", &shared);
    CMapWordToOb wordToOb;
    wordToOb.SetAt(9, &shared);
    CArray<CPoint, CPoint> points;
    points.Add(CPoint(1, 2));
    CList<CString, const CString&> names;
    names.AddTail(L"n");
    CMap<int, int, CString, LPCTSTR> numbered;
    numbered.SetAt(5, L"five");
    CArray<Pair, const Pair&> pairs;
    pairs.Add(Pair{L"k", 3});
    CTypedPtrArray<CObArray, ArchItem*> typed;
    typed.Add(&shared);

    std::string bytes = Stored([&](CArchive& ar) {
        stringList.Serialize(ar);
        obList.Serialize(ar);
        stringToOb.Serialize(ar);
        wordToOb.Serialize(ar);
        points.Serialize(ar);
        names.Serialize(ar);
        numbered.Serialize(ar);
        pairs.Serialize(ar);
        typed.Serialize(ar);
    });
    Loaded(bytes, [&](CArchive& ar) {
        // The archive holds no names for the collections, so they must be read in exactly the
        // order they were stored.
        CStringList stringList2;
        CObList obList2;
        CMapStringToOb stringToOb2;
        CMapWordToOb wordToOb2;
        CArray<CPoint, CPoint> points2;
        points2.SetSize(5);  // loading sets the size to the count
        CList<CString, const CString&> names2;
        CMap<int, int, CString, LPCTSTR> numbered2;
        CArray<Pair, const Pair&> pairs2;
        CTypedPtrArray<CObArray, ArchItem*> typed2;
        stringList2.Serialize(ar);
        obList2.Serialize(ar);
        stringToOb2.Serialize(ar);
        wordToOb2.Serialize(ar);
        points2.Serialize(ar);
        names2.Serialize(ar);
        numbered2.Serialize(ar);
        pairs2.Serialize(ar);
        typed2.Serialize(ar);

        ASSERT_EQ(stringList2.GetCount(), 2);
        EXPECT_STREQ(stringList2.GetTail(), L"two");
        ASSERT_EQ(obList2.GetCount(), 2);
        // The reference pointer for the checks below: the maps and the typed array are compared
        // with it for identity, not just for equal contents.
        CObject* item = obList2.GetHead();
        EXPECT_EQ(obList2.GetTail(), item);
        EXPECT_EQ(((ArchItem*)item)->value, 4);
        CObject* found = NULL;
        EXPECT_TRUE(stringToOb2.Lookup(L"s", found));
        EXPECT_EQ(found, item);
        EXPECT_TRUE(wordToOb2.Lookup(9, found));
        EXPECT_EQ(found, item);
        ASSERT_EQ(points2.GetSize(), 1);
        EXPECT_TRUE(points2[0] == CPoint(1, 2));
        EXPECT_STREQ(names2.GetHead(), L"n");
        CString five;
        EXPECT_TRUE(numbered2.Lookup(5, five));
        EXPECT_STREQ(five, L"five");
        ASSERT_EQ(pairs2.GetSize(), 1);
        EXPECT_TRUE(pairs2[0] == (Pair{L"k", 3}));
        ASSERT_EQ(typed2.GetSize(), 1);
        EXPECT_EQ(typed2[0], item);
        // One delete is enough, as the collections hold plain pointers to this single object.
        delete item;
    });
}

// --- damaged archives ---

void ReadInt(CArchive& ar) { int v; ar >> v; }
void ReadString(CArchive& ar) { CString s; ar >> s; }
// Reads through CObject pointers, which accept any registered class. Errors then come from the
// tags and indexes, not from a type mismatch.
void ReadTwoObjects(CArchive& ar) {
    CObject *p, *q;
    ar >> p >> q;
}
// The typed operator from DECLARE_SERIAL asks for ArchItem, so another class in the data is
// refused with badClass.
void ReadItem(CArchive& ar) {
    ArchItem* p;
    ar >> p;
}
// The first read accepts the ArchOther and gives it an index. The second asks for an ArchItem and
// gets a reference to that same object, so the type check must cover references as well.
void ReadObjectThenItem(CArchive& ar) {
    CObject* p;
    ArchItem* q;
    ar >> p >> q;
}
template <class Collection>
void ReadCollection(CArchive& ar) {
    Collection c;
    c.Serialize(ar);
}

TEST(ArchiveTest, DamagedArchivesThrowArchiveExceptions) {
    // A complete object: the class has index 1 and the object index 2. Rows append 0280, the class
    // bit on the object's index, or 0100, an object reference to the class's index, to mix the two
    // up.
    std::string item = "ffff 0100 0800" + ToHex("ArchItem") + "07000000 0000";
    struct {
        const char* name;
        std::string hex;
        void (*read)(CArchive&);
        // The exact cause matters for the huge counts. An attempt to allocate 2^32 - 2 elements up
        // front could end in a memory exception, which LoadFailure reports as -2; endOfFile shows
        // that the lack of data was noticed instead.
        int cause;
    } table[] = {
        {"int of 3 bytes", "010203", ReadInt, CArchiveException::endOfFile},
        {"string longer than the data", "ff2c01 6162", ReadString, CArchiveException::endOfFile},
        {"string of 2^31 - 1 characters", "ffffffffffff7f 6162", ReadString, CArchiveException::endOfFile},
        {"string of 2^40 characters", "ffffffffffffff 0000000000010000 61", ReadString,
         CArchiveException::genericException},
        {"string array of 2^32 - 2", "fffffeffffff fffeff0161", ReadCollection<CStringArray>,
         CArchiveException::endOfFile},
        {"dword array of 2^31", "ffff00000080 01020304", ReadCollection<CDWordArray>, CArchiveException::endOfFile},
        {"object list of 2^32 - 2", "fffffeffffff 0000", ReadCollection<CObList>, CArchiveException::endOfFile},
        {"map of 60000", "60ea fffeff0161", ReadCollection<CMapStringToString>, CArchiveException::endOfFile},
        {"reference before any object", "0500", ReadTwoObjects, CArchiveException::badIndex},
        {"class index never given", "0580", ReadTwoObjects, CArchiveException::badIndex},
        {"big class index never given", "ff7f 05000080", ReadTwoObjects, CArchiveException::badIndex},
        {"class index that is an object", item + "0280", ReadTwoObjects, CArchiveException::badIndex},
        {"object index that is a class", item + "0100", ReadTwoObjects, CArchiveException::badIndex},
        {"class not registered", "ffff 0100 0700" + ToHex("NoClass"), ReadTwoObjects, CArchiveException::badClass},
        {"class of a name with a zero", "ffff 0100 0900" + ToHex("ArchItem") + "00", ReadTwoObjects,
         CArchiveException::badClass},
        {"class name cut short", "ffff 0100 0800 4172", ReadTwoObjects, CArchiveException::endOfFile},
        {"schema that differs", "ffff 0200 0800" + ToHex("ArchItem") + "07000000 0000", ReadTwoObjects,
         CArchiveException::badSchema},
        {"class other than asked for", "ffff 0100 0900" + ToHex("ArchOther"), ReadItem, CArchiveException::badClass},
        {"object other than asked for", "ffff 0100 0900" + ToHex("ArchOther") + "0200", ReadObjectThenItem,
         CArchiveException::badClass},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LoadFailure(FromHex(row.hex.c_str()), row.read), row.cause);
    }
}

TEST(ArchiveTest, FailedExtractionsLeaveTheTargetAsItWas) {
    int number = 42;
    CString text = L"keep";
    CRect rect(1, 1, 1, 1);
    COleDateTime date(2000, 1, 1, 0, 0, 0);
    // After the int, six bytes remain: too few for the 16 of a CRect or the 12 of a COleDateTime.
    // Then come the byte 05 and a string that claims five characters but has one byte.
    Loaded(FromHex("0102030405 fffeff0561"), [&](CArchive& ar) {
        ar >> number;
        EXPECT_EQ(number, 0x04030201);
        // Like LoadFailure, but for one extraction in an archive that stays open, so that reading
        // can go on after the failure.
        auto cause = [](const std::function<void()>& read) {
            try {
                read();
            } catch (CArchiveException* e) {
                int c = e->m_cause;
                e->Delete();
                return c;
            }
            return -1;
        };
        EXPECT_EQ(cause([&] { ar >> rect; }), CArchiveException::endOfFile);
        EXPECT_TRUE(rect == CRect(1, 1, 1, 1));
        EXPECT_EQ(cause([&] { ar >> date; }), CArchiveException::endOfFile);
        EXPECT_TRUE(date == COleDateTime(2000, 1, 1, 0, 0, 0));
        BYTE skip;
        // Succeeds only if the two failed reads above consumed nothing; otherwise the byte would
        // be gone and this would throw.
        ar >> skip;
        EXPECT_EQ(cause([&] { ar >> text; }), CArchiveException::endOfFile);
        EXPECT_STREQ(text, L"keep");
    });
}

// Every shorter prefix of a full archive fails with endOfFile, and every damaged byte
// gives either data or a CArchiveException: never another failure or a crash.
TEST(ArchiveTest, TruncatedAndCorruptedArchivesFailCleanly) {
    ArchItem a(1), b(2, &a);
    ArchVersioned v;
    v.name = L"version";
    CStringArray strings;
    strings.Add(L"first");
    strings.Add(CString(L'x', 300));
    CMapStringToOb map;
    map.SetAt(L"b", &b);
    // Mixes new objects, references, a versionable class, plain values and collections, so that
    // cuts and damage hit many kinds of field. The last item is a reference, so even a cut of one
    // byte leaves something required missing.
    std::string full = Stored([&](CArchive& ar) {
        ar << &a << &b << &v << 1.5 << CString(L"tail");
        strings.Serialize(ar);
        map.Serialize(ar);
        ar << &a;
    });
    auto readAll = [](CArchive& ar) {
        CObject *a2, *b2, *v2, *again;
        double d;
        CString s;
        CStringArray strings2;
        CMapStringToOb map2;
        ar >> a2 >> b2 >> v2 >> d >> s;
        strings2.Serialize(ar);
        map2.Serialize(ar);
        ar >> again;
    };
    // The undamaged archive must load, or the two loops below would prove nothing.
    ASSERT_EQ(LoadFailure(full, readAll), -1);
    for (size_t n = 0; n < full.size(); ++n) {
        ASSERT_EQ(LoadFailure(full.substr(0, n), readAll), CArchiveException::endOfFile) << n;
    }
    for (size_t i = 0; i < full.size(); ++i) {
        std::string damaged = full;
        // Flipping all eight bits guarantees that the byte really changes.
        damaged[i] = (char)(damaged[i] ^ 0xFF);
        // Damage inside a number or text may go unnoticed, so -1 is allowed. The value -2 would be
        // another exception, such as one from an allocation with a damaged length.
        ASSERT_NE(LoadFailure(damaged, readAll), -2) << i;
    }
}

TEST(ArchiveTest, ReadStringSplitsCrLfText) {
    // Raw UTF-16 without a length prefix: ReadString works on plain text, not on stored CString
    // values.
    std::string text = FromHex(Utf16Hex(L"one\r\ntwo\nthree\r\n\r\nab\rcd\nlast").c_str());
    Loaded(text, [](CArchive& ar) {
        std::vector<CString> lines;
        CString line;
        while (ar.ReadString(line)) lines.push_back(line);
        // "\r" and any character end a line; the character stays unless it is "\n".
        std::vector<CString> expected = {L"one", L"two", L"three", L"", L"abc", L"d", L"last"};
        EXPECT_EQ(lines, expected);
        // The call that finds no more text also clears the line, so the last one read does not
        // linger in it.
        EXPECT_TRUE(line.IsEmpty());
    });
    Loaded(FromHex(Utf16Hex(L"abcdef\r\nxy").c_str()), [](CArchive& ar) {
        // Room for the three characters asked for and the terminator.
        TCHAR buffer[4];
        EXPECT_STREQ(ar.ReadString(buffer, 3), L"abc");
        EXPECT_STREQ(ar.ReadString(buffer, 3), L"def");
        EXPECT_STREQ(ar.ReadString(buffer, 3), L"");  // the line end left by the last call
        EXPECT_STREQ(ar.ReadString(buffer, 3), L"xy");
        EXPECT_EQ(ar.ReadString(buffer, 3), nullptr);
    });
    // WriteString adds neither a length nor a terminator.
    EXPECT_EQ(ToHex(Stored([](CArchive& ar) { ar.WriteString(L"a\r\n"); })), Utf16Hex(L"a\r\n"));
}

TEST(ArchiveTest, ModesFlushingAndClosing) {
    // Storing into a loading archive is refused even when the file is empty.
    EXPECT_EQ(LoadFailure("", [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int v;
        EXPECT_THROW(ar >> v, CArchiveException*);
        ArchDynamicOnly notSerial;
        // Must leave no bytes behind; the file length checked below would show them.
        EXPECT_THROW(ar << &notSerial, CNotSupportedException*);
        // Neither plain data nor with archive operators, and no SerializeElements of its own.
        CArray<std::wstring, const std::wstring&> unknown;
        unknown.Add(L"x");
        EXPECT_THROW(unknown.Serialize(ar), CNotSupportedException*);
        ar << 5;
    }  // the destructor writes what is buffered
    EXPECT_EQ(file.GetLength(), 6u);  // the count of unknown, then 5
    {
        // With this flag the destructor drops the buffered 6 instead of writing it, so the length
        // stays the same.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << 6;
    }
    EXPECT_EQ(file.GetLength(), 6u);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.GetFile(), &file);
    WORD low;
    ar >> low;
    // The archive has read ahead: two bytes are handed out and four are still waiting in its
    // buffer.
    EXPECT_FALSE(ar.IsBufferEmpty());
    ar.Flush();  // the file goes back to the first byte not handed out
    EXPECT_EQ(file.GetPosition(), 2u);
    ar.Close();
    EXPECT_EQ(ar.GetFile(), nullptr);
    // After Close the archive has no file, and reading must throw instead of using the old buffer.
    EXPECT_THROW(ar >> low, CArchiveException*);
}

// A memory file is read to its end with IsBufferEmpty, past the archive's buffer size.
TEST(ArchiveTest, IsBufferEmptyAtTheEndOfAMemoryFile) {
    // These 12000 bytes are almost three times the default buffer of 4096, so the loop below has
    // to get past several refills.
    std::string bytes = Stored([](CArchive& ar) {
        for (int i = 0; i < 3000; ++i) ar << i;
    });
    Loaded(bytes, [](CArchive& ar) {
        int count = 0, last = -1;
        // An archive that reported empty whenever its buffer ran out would end this loop early and
        // leave the count short.
        while (!ar.IsBufferEmpty()) {
            ar >> last;
            ++count;
        }
        EXPECT_EQ(count, 3000);
        EXPECT_EQ(last, 2999);
    });
    ScratchDir dir;
    CFile disk(dir.File(L"times.bin"), CFile::modeCreate | CFile::modeReadWrite);
    CTime when(2001, 2, 3, 4, 5, 6);
    {
        CArchive ar(&disk, CArchive::store);
        when.Serialize64(ar);
    }
    // Serialize64 writes the time as one eight-byte value, without a tag or length.
    EXPECT_EQ(disk.GetLength(), 8u);
    disk.SeekToBegin();
    CArchive ar(&disk, CArchive::load);
    CTime read;
    read.Serialize64(ar);
    EXPECT_TRUE(read == when);
}

}  // namespace
