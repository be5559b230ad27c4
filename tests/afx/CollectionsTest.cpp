// Lists, arrays and maps: positions that survive removals elsewhere, shifting on
// insertion and removal, growth, walks with removal, element lifetimes, and the
// failures for indexes and positions that do not exist.
#include <afxtempl.h>
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// GetNext returns the element at pos and moves pos on, setting it to null after the tail, which
// ends the loop. The bar goes after each element, so an empty list gives an empty string while a
// list holding one empty string gives a single bar.
std::wstring Joined(const CStringList& list) {
    std::wstring out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        out += list.GetNext(pos).GetString();
        out += L'|';
    }
    return out;
}

// Walks the backward links from the tail. Checked next to Joined, it catches an insertion that
// repaired only one direction of the chain.
std::wstring JoinedBackwards(const CStringList& list) {
    std::wstring out;
    for (POSITION pos = list.GetTailPosition(); pos;) {
        out += list.GetPrev(pos).GetString();
        out += L'|';
    }
    return out;
}

std::wstring Joined(const CStringArray& a) {
    std::wstring out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        out += a[i].GetString();
        out += L'|';
    }
    return out;
}

// Counts live objects, to show that containers construct and destroy each element once.
struct Counted {
    // Shared by all containers in a test, so it is compared with the sum of their sizes, at points
    // where no temporary Counted is alive.
    static int live;
    int value;
    // The default argument lets a container build elements nobody supplied, such as those filling
    // a gap; they hold 0.
    Counted(int v = 0) : value(v) { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live; }
    // Assignment replaces a value in an object that already exists, so live must not change here.
    Counted& operator=(const Counted& o) = default;
    ~Counted() { --live; }
    // CList::Find compares elements with this operator, so a temporary with the same value is
    // enough to find one.
    bool operator==(const Counted& o) const { return value == o.value; }
};
int Counted::live = 0;

}  // namespace

TEST(ObList, InsertAndRemoveAtBothEndsAndInTheMiddle) {
    CStringList list;
    POSITION b = list.AddTail(L"b");
    list.AddHead(L"a");
    POSITION d = list.AddTail(L"d");
    POSITION c = list.InsertBefore(d, L"c");
    list.InsertAfter(d, L"e");
    list.InsertBefore(NULL, L"head");  // null: at the head
    list.InsertAfter(NULL, L"tail");   // null: at the tail
    EXPECT_EQ(L"head|a|b|c|d|e|tail|", Joined(list));
    EXPECT_EQ(L"tail|e|d|c|b|a|head|", JoinedBackwards(list));
    EXPECT_EQ(7, list.GetCount());

    // Removing one element leaves the positions of the others valid.
    list.RemoveAt(c);
    EXPECT_STREQ(L"b", list.GetAt(b));
    EXPECT_STREQ(L"d", list.GetAt(d));
    // GetNext changes the position passed to it, so a copy is used and b stays usable. Landing on
    // d shows that the links were joined across the removed c.
    POSITION next = b;
    list.GetNext(next);
    EXPECT_EQ(d, next);

    EXPECT_STREQ(L"head", list.RemoveHead());
    EXPECT_STREQ(L"tail", list.RemoveTail());
    list.SetAt(b, L"B");
    EXPECT_EQ(L"a|B|d|e|", Joined(list));
    EXPECT_STREQ(L"a", list.GetHead());
    EXPECT_STREQ(L"e", list.GetTail());

    // Down to one element and empty again: head and tail stay consistent.
    list.RemoveAt(list.GetHeadPosition());
    // The list was a, B, d, e. With a and e gone and then b removed, d is the only element and
    // must be both head and tail.
    list.RemoveTail();
    list.RemoveAt(b);
    EXPECT_EQ(d, list.GetHeadPosition());
    EXPECT_EQ(d, list.GetTailPosition());
    list.RemoveHead();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddTail(L"again");
    EXPECT_EQ(L"again|", Joined(list));
}

TEST(ObList, FindFindIndexAndWholeLists) {
    CStringList list;
    for (const wchar_t* s : {L"x", L"y", L"x", L"z"}) list.AddTail(s);
    POSITION first = list.Find(L"x");
    ASSERT_EQ(list.GetHeadPosition(), first);
    // A search with a start position begins after that position. From the first x it therefore
    // finds the one at index 2, and from there it finds nothing.
    POSITION second = list.Find(L"x", first);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(nullptr, list.Find(L"x", second));
    EXPECT_EQ(nullptr, list.Find(L"missing"));
    // The list has indexes 0 to 3. One outside that range gives a null position, not an exception
    // as with arrays.
    EXPECT_EQ(nullptr, list.FindIndex(4));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    // Adding a list to itself doubles it once instead of chasing its own tail.
    list.AddTail(&list);
    EXPECT_EQ(L"x|y|x|z|x|y|x|z|", Joined(list));
    CStringList front;
    front.AddTail(L"1");
    front.AddTail(L"2");
    // The added list keeps its own order at the front: 1 and 2, not 2 and 1.
    list.AddHead(&front);
    EXPECT_EQ(L"1|2|x|y|x|z|x|y|x|z|", Joined(list));

    // Pointer lists find by identity.
    CObList objects;
    CStringArray a1, a2;
    // Both arrays are empty, so only their addresses tell them apart. The list stores bare
    // pointers and does not delete them, which is why objects on the stack can be added.
    objects.AddTail(&a1);
    POSITION p2 = objects.AddTail(&a2);
    EXPECT_EQ(p2, objects.Find(&a2));
}

TEST(ObList, MissingElementsAndNullPositionsThrowInvalidArgument) {
    CPtrList list;
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
    // GetNext takes its position by reference, so the null has to be in a variable.
    POSITION none = NULL;
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetNext(none); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveAt(NULL); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.SetAt(NULL, nullptr); }));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ObArray, InsertAtAndRemoveAtShiftTheRest) {
    CStringArray a;
    for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) a.Add(s);
    // Two copies go in at index 1, which moves b from index 1 to index 3.
    a.InsertAt(1, L"X", 2);
    EXPECT_EQ(L"a|X|X|b|c|d|", Joined(a));
    a.InsertAt(a.GetSize(), L"end");  // at the end: appends
    EXPECT_EQ(L"a|X|X|b|c|d|end|", Joined(a));
    a.RemoveAt(1, 2);
    EXPECT_EQ(L"a|b|c|d|end|", Joined(a));
    a.RemoveAt(0);
    // The upper bound is the size less one. After the first element goes, four are left, so this
    // removes index 3, the text "end".
    a.RemoveAt(a.GetUpperBound());
    EXPECT_EQ(L"b|c|d|", Joined(a));

    CStringArray other;
    other.Add(L"1");
    other.Add(L"2");
    a.InsertAt(1, &other);
    EXPECT_EQ(L"b|1|2|c|d|", Joined(a));
    a.InsertAt(0, &a);  // an array inserted into itself is copied first
    EXPECT_EQ(L"b|1|2|c|d|b|1|2|c|d|", Joined(a));

    // Past the end: the gap is filled with empty elements.
    CDWordArray n;
    n.Add(7);
    // The array holds one element. Inserting at index 3 makes the size 3 + 1 = 4, with indexes 1
    // and 2 as the gap.
    n.InsertAt(3, 9);
    ASSERT_EQ(4, n.GetSize());
    EXPECT_EQ(7u, n[0]);
    EXPECT_EQ(0u, n[1]);
    EXPECT_EQ(0u, n[2]);
    EXPECT_EQ(9u, n[3]);
}

TEST(ObArray, SetSizeSetAtGrowAppendAndCopy) {
    CUIntArray a;
    a.SetAtGrow(4, 44);
    ASSERT_EQ(5, a.GetSize());
    EXPECT_EQ(0u, a[3]);
    EXPECT_EQ(44u, a.GetAt(4));
    a.SetAtGrow(1, 11);  // inside: no growth
    EXPECT_EQ(5, a.GetSize());
    // ElementAt returns a reference into the array's storage, so the assignment shows through
    // GetData.
    a.ElementAt(2) = 22;
    EXPECT_EQ(22u, a.GetData()[2]);
    // The second argument is the growth step and does not affect the size. Index 2, which held 22,
    // is cut off here, and that value must not come back when the array grows below.
    a.SetSize(2, 100);
    EXPECT_EQ(1, a.GetUpperBound());
    a.SetSize(4);
    EXPECT_EQ(0u, a[2]);  // regrown elements start at zero again

    // Append returns the index of the first element added, which is the old size, 4. The copy of
    // a[1] therefore lands at index 5 and holds 11.
    EXPECT_EQ(4, a.Append(a));
    EXPECT_EQ(8, a.GetSize());
    EXPECT_EQ(11u, a[5]);
    CUIntArray b;
    b.Copy(a);
    // Copying an array onto itself must not empty it before its elements are read.
    b.Copy(b);
    EXPECT_EQ(8, b.GetSize());
    b.RemoveAll();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(nullptr, b.GetData());
    b.FreeExtra();
}

TEST(ObArray, BadIndexesThrowAndLeaveTheArrayAlone) {
    CByteArray a;
    a.Add(1);
    a.Add(2);
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a[-1]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(5, 0); }));
    // Index 1 exists, but removing two elements from there would reach index 2, so the call is
    // refused as a whole.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(1, 2); }));
    // The cast picks the overload that takes an element; a plain 0 could also convert to a null
    // array pointer.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.InsertAt(-1, (BYTE)0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAtGrow(-1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetSize(-1); }));
    ASSERT_EQ(2, a.GetSize());
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(2, a[1]);
}

TEST(ObArray, ElementsAreConstructedAndDestroyedOnce) {
    {
        // The inner scope destroys both containers before the final check that live is back at 0.
        CArray<Counted, const Counted&> a;
        for (int i = 0; i < 100; ++i) a.Add(Counted(i));
        // Adding an element of the array itself while it grows copies it first.
        for (int i = 0; i < 100; ++i) a.Add(a[0]);
        // The source is an element of the same array, and the insertion shifts it, so its value
        // has to be taken before anything moves. The size goes from 200 to 205.
        a.InsertAt(3, a[99], 5);
        // Index 300 makes the size 301, with default elements from 205 to 299. Removing 50
        // elements then leaves 251, so the copy of a[1] ends at index 250.
        a.SetAtGrow(300, a[1]);
        a.RemoveAt(10, 50);
        EXPECT_EQ(Counted::live, a.GetSize());
        EXPECT_EQ(0, a[150].value);
        EXPECT_EQ(1, a[a.GetUpperBound()].value);

        CList<Counted, const Counted&> l;
        for (int i = 0; i < 10; ++i) l.AddTail(Counted(i));
        l.RemoveHead();
        // Of ten elements the head is gone and now the one with value 5, leaving 8. The temporary
        // used for the search dies at the end of this statement, so it does not disturb the count
        // below.
        l.RemoveAt(l.Find(Counted(5)));
        EXPECT_EQ(Counted::live, a.GetSize() + l.GetCount());
    }
    EXPECT_EQ(0, Counted::live);

    // The same for strings, whose text lives on the heap or inside the object.
    CStringArray s;
    s.Add(CString(L'q', 200));
    s.Add(L"short");
    // Each call passes a string that sits in the array being grown. Indexes 2 to 51 alternate
    // between the two texts, so 50 repeats the long one and 51 the short one.
    for (int i = 0; i < 50; ++i) s.Add(s[i % 2]);
    EXPECT_EQ(200, s[50].GetLength());
    EXPECT_STREQ(L"short", s[51]);
}

TEST(MapStringToString, GrowsPastItsHashTableAndWalksEveryElementOnce) {
    CMapStringToString map;
    // Without growth, 1000 elements in 7 buckets would average about 142 in each. The table size
    // is set while the map is still empty.
    map.InitHashTable(7);
    for (int i = 0; i < 1000; ++i) {
        CString key, value;
        key.Format(L"key%d", i);
        value.Format(L"v%d", i * 3);
        map.SetAt(key, value);
    }
    EXPECT_EQ(1000, map.GetCount());
    CString value;
    ASSERT_TRUE(map.Lookup(L"key777", value));
    EXPECT_STREQ(L"v2331", value);
    EXPECT_FALSE(map.Lookup(L"KEY777", value));  // keys compare exactly

    // The order of a walk is not defined, so the keys go into a set. A failed insertion reveals a
    // repeat, and the final count of 1000 reveals an omission.
    std::set<std::wstring> seen;
    CString key;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.insert(key.GetString()).second) << "visited twice: " << key.GetString();
    }
    EXPECT_EQ(1000u, seen.size());

    map[L"key5"] = L"changed";
    EXPECT_STREQ(L"changed", map[L"key5"]);
    EXPECT_STREQ(L"", map[L"new"]);  // operator[] adds an empty value
    EXPECT_EQ(1001, map.GetCount());
    // LookupKey hands back a pointer to the map's own copy of the key, which is valid only while
    // that element stays in the map.
    LPCTSTR own = nullptr;
    ASSERT_TRUE(map.LookupKey(L"new", own));
    EXPECT_STREQ(L"new", own);
}

TEST(MapStringToString, RemovingTheCurrentKeyDuringAWalk) {
    CMapStringToPtr map;
    for (int i = 0; i < 200; ++i) {
        CString key;
        key.Format(L"%d", i);
        // The pointers are only numbers in disguise and are never dereferenced.
        map[key] = (void*)(INT_PTR)i;
    }
    int visited = 0;
    CString key;
    void* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        // The position already points at the following element when this returns, so removing the
        // element just read does not break the walk.
        map.GetNextAssoc(pos, key, value);
        ++visited;
        if ((INT_PTR)value % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    EXPECT_EQ(200, visited);
    EXPECT_EQ(100, map.GetCount());
    EXPECT_FALSE(map.Lookup(L"10", value));
    EXPECT_TRUE(map.Lookup(L"11", value));
    EXPECT_FALSE(map.RemoveKey(L"10"));

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    POSITION none = NULL;
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.GetNextAssoc(none, key, value); }));
}

namespace {
// Equality and hash must agree: cells that compare equal need the same hash, or a lookup searches
// the wrong bucket.
struct Cell {
    int row, col;
    bool operator==(const Cell& o) const { return row == o.row && col == o.col; }
};
}  // namespace

// Hosts give their own key types a hash by specialising HashKey.
template <>
AFX_INLINE UINT AFXAPI HashKey<const Cell&>(const Cell& key) {
    // Row and column weigh differently, so swapped cells differ: {1, 2} gives 33 and {2, 1} gives
    // 63. The specialisation is for const Cell& because that is the argument type the map below
    // passes, and it must come before the map's first use.
    return (UINT)(key.row * 31 + key.col);
}

TEST(Map, PointerWordAndCustomKeys) {
    CMapPtrToPtr ptrs;
    int a = 0, b = 0;
    ptrs[&a] = &b;
    void* found = nullptr;
    EXPECT_TRUE(ptrs.Lookup(&a, found));
    EXPECT_EQ(&b, found);
    EXPECT_FALSE(ptrs.Lookup(&b, found));

    CMapWordToPtr words;
    // Storing w + 1 gives key 0 a pointer that is not null, so a found value cannot be mistaken
    // for an empty one.
    for (WORD w = 0; w < 64; ++w) words.SetAt(w, (void*)(INT_PTR)(w + 1));
    for (WORD w = 0; w < 64; ++w) {
        ASSERT_TRUE(words.Lookup(w, found));
        EXPECT_EQ((void*)(INT_PTR)(w + 1), found);
    }

    CMap<Cell, const Cell&, CString, LPCTSTR> cells;
    cells.SetAt(Cell{1, 2}, L"one-two");
    cells.SetAt(Cell{2, 1}, L"two-one");
    CString text;
    EXPECT_TRUE(cells.Lookup(Cell{2, 1}, text));
    EXPECT_STREQ(L"two-one", text);
    EXPECT_FALSE(cells.Lookup(Cell{2, 2}, text));
}

TEST(Collections, RunTimeClassesAndTypedWrappers) {
    CStringArray strings;
    EXPECT_STREQ("CStringArray", strings.GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(strings.IsKindOf(RUNTIME_CLASS(CObject)));
    CObList owners;
    EXPECT_FALSE(owners.IsKindOf(RUNTIME_CLASS(CStringArray)));

    // The wrapper only adds casts around CObList, so the stored pointer comes back as the same
    // address with its own type.
    CTypedPtrList<CObList, CStringArray*> lists;
    lists.AddTail(&strings);
    POSITION pos = lists.GetHeadPosition();
    CStringArray* back = lists.GetNext(pos);
    EXPECT_EQ(&strings, back);
    EXPECT_EQ(nullptr, pos);

    CTypedPtrArray<CPtrArray, int*> ints;
    int x = 5;
    ints.Add(&x);
    *ints[0] += 1;
    EXPECT_EQ(6, x);

    CTypedPtrMap<CMapStringToOb, CString, CStringArray*> named;
    named.SetAt(L"s", &strings);
    CStringArray* got = nullptr;
    EXPECT_TRUE(named.Lookup(L"s", got));
    EXPECT_EQ(&strings, got);
    CString key;
    POSITION walk = named.GetStartPosition();
    named.GetNextAssoc(walk, key, got);
    EXPECT_STREQ(L"s", key);
    EXPECT_EQ(nullptr, walk);
}
