// Skins: the skin list, making a skin current, the registered windows and the
// lookups of the current skin.
#include <Orvale.h>
#include <ZuSkinMgr.h>
#include <ZuTransparentBitmap.h>
#include <gtest/gtest.h>
#include "AppFolder.h"
#include "TestSupport.h"
#include <functional>
#include <vector>

namespace {

// Records the order of reloads; answers with a chosen result.
struct RecordingItem : ZuSkinItem {
    // The result defaults to 1, the value that lets a reload walk go on; passing 0 makes this item
    // stop the walk.
    RecordingItem(std::vector<int>* log, int id, int result = 1) : log(log), id(id), result(result) {}
    int LoadSkin(const wchar_t* folder) override {
        // The id is logged before the result is returned, so an item that answers 0 still shows up
        // in the log as visited.
        log->push_back(id);
        lastFolder = folder;
        return result;
    }
    std::vector<int>* log;
    int id;
    int result;
    // Kept as a string of its own, so the folder can still be compared after the load has
    // returned.
    CString lastFolder;
    // This type never runs the hook itself; a derived item has to call it from its own LoadSkin.
    std::function<void()> during;
};

class SkinFixture : public ::testing::Test {
protected:
    // The manager is global and outlives each test, so its library path is pointed at this test's
    // application folder before every test body.
    void SetUp() override {
        m_mgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    }
    // Writes skin.ini into a folder of the scratch skin library. ASSERT_TRUE needs a void function
    // and returns only from this helper, so after a failed write the calling test still runs on
    // with a failure recorded.
    void AddSkin(const wchar_t* folder, const std::string& ini) {
        CString file;
        file.Format(L"Skin\\%s\\skin.ini", folder);
        ASSERT_TRUE(WriteFileBytes(m_dir.File(file), ini));
    }
    // Must stay declared before m_app, whose initializer already uses the path of this directory.
    ScratchDir m_dir;
    AppFolder m_app{m_dir.Path()};
    ZuSkinMgr& m_mgr = g_skinMgr;  // items unregister from the global manager
};

}  // namespace

TEST_F(SkinFixture, ListsOnlyFoldersOfTheSkinLibrary) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    AddSkin(L"Default", "[Main]\nName=Default\n");
    // A plain file beside the skin folders; the count of 2 below shows that it is not listed.
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\readme.txt"), "not a skin"));
    EXPECT_EQ(2, m_mgr.LoadSkinList());
    std::vector<CString> paths = {m_mgr.GetSkinPath(0), m_mgr.GetSkinPath(1)};
    // With two skins the valid indexes are 0 and 1. One past the end and a negative index both
    // give an empty string.
    EXPECT_STREQ(L"", m_mgr.GetSkinPath(2));
    EXPECT_STREQ(L"", m_mgr.GetSkinPath(-1));
    // The order of the list is not assumed: the test looks up which index holds Blue, and 1 - blue
    // is then the other one.
    int blue = paths[0].Right(4) == L"Blue" ? 0 : 1;
    EXPECT_STREQ(g_pref.GetAppDir() + L"\\Skin\\Blue", paths[blue]);
    EXPECT_STREQ(g_pref.GetAppDir() + L"\\Skin\\Default", paths[1 - blue]);
}

TEST_F(SkinFixture, FullPathsSelectTheFolderInTheOwnSkinLibrary) {
    AddSkin(L"Blue", "[Main]\nName=Blue\nBgColor=0x0000FF\n");
    // Only the last component, Blue, is used. The directory in front of it is dropped, so the skin
    // comes from the application's own library.
    EXPECT_EQ(1, m_mgr.LoadSkin(L"C:\\Other\\Blue"));
    EXPECT_STREQ(L"Blue", m_mgr.GetCurrentSkin());
    EXPECT_STREQ(g_pref.GetAppDir() + L"\\Skin\\Blue", m_mgr.GetCurrentSkinPath());
    ZuSkinInfo info;
    // The value 0x0000FF is read as hexadecimal, giving 255. An empty section name and a null one
    // both find the key that stands in [Main].
    EXPECT_EQ(255, info.GetInt(L"BgColor", -1, L""));
    EXPECT_EQ(255, info.GetInt(L"BgColor", -1, NULL));
}

TEST_F(SkinFixture, NamesThatLeaveTheSkinLibraryAreRefused) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    // A valid skin is made current first, so that each refused name below can be seen to leave it
    // in place.
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    // A skin.ini one level up must never be reached.
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"skin.ini"), "[Main]\nName=Outside\n"));
    // Covers parent and current directory, an empty name, a bare drive, and names whose last
    // component is "..", with either slash as separator.
    for (const wchar_t* name : {L"..", L"Skin\\..", L".", L"", L"C:", L"Blue/.."}) {
        EXPECT_EQ(0, m_mgr.LoadSkin(name)) << name;
        EXPECT_STREQ(L"Blue", m_mgr.GetCurrentSkin()) << name;
    }
    EXPECT_EQ(1, m_mgr.LoadSkin(L"../Blue")) << "only the last component counts";
}

TEST_F(SkinFixture, FailedLoadKeepsThePreviousValues) {
    AddSkin(L"Blue", "[Main]\nName=Blue\nBgColor=255\n");
    // The folder exists but holds no skin.ini, so the name is acceptable and it is the load that
    // fails.
    ASSERT_TRUE(CreateDirectoryW(m_dir.File(L"Skin\\Empty"), NULL));
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    EXPECT_EQ(0, m_mgr.LoadSkin(L"Empty"));
    // Unlike a refused name, a failed load here does change the current name, while the values
    // read from Blue stay available: BgColor is still 255.
    EXPECT_STREQ(L"Empty", m_mgr.GetCurrentSkin());
    EXPECT_EQ(255, ZuSkinInfo().GetInt(L"BgColor", -1));
}

TEST_F(SkinFixture, ItemsReloadInOrderAndAFailureStopsTheWalk) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    std::vector<int> log;
    RecordingItem a(&log, 1), b(&log, 2, 0), c(&log, 3);
    EXPECT_EQ(1, m_mgr.AddItem(&a));
    EXPECT_EQ(1, m_mgr.AddItem(&b));
    EXPECT_EQ(1, m_mgr.AddItem(&c));
    // An item can be registered only once; adding it again returns 0 and, as the logs below show,
    // does not make it reload twice.
    EXPECT_EQ(0, m_mgr.AddItem(&a));
    EXPECT_EQ(0, m_mgr.LoadSkin(L"Blue"));
    // Item 2 answers 0, so item 3 is never reached and the load as a whole returns 0.
    EXPECT_EQ((std::vector<int>{1, 2}), log);
    EXPECT_STREQ(m_mgr.GetCurrentSkinPath(), a.lastFolder);
    EXPECT_EQ(1, m_mgr.RemoveItem(&b));
    // Removing an item that is no longer registered returns 0.
    EXPECT_EQ(0, m_mgr.RemoveItem(&b));
    log.clear();
    EXPECT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    EXPECT_EQ((std::vector<int>{1, 3}), log);
    m_mgr.RemoveItem(&a);
    m_mgr.RemoveItem(&c);
}

TEST_F(SkinFixture, WalkSurvivesItemsThatRegisterOrVanishDuringIt) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    std::vector<int> log;
    struct Changer : RecordingItem {
        using RecordingItem::RecordingItem;
        // Logs itself first, then changes the list of items while the manager is still walking it.
        // Returning 1 keeps the walk going, so what follows depends only on the changed list.
        int LoadSkin(const wchar_t* f) override {
            RecordingItem::LoadSkin(f);
            if (during) during();
            return 1;
        }
    };
    Changer first(&log, 1);
    // Allocated on the heap so that the hook can destroy it in the middle of the walk.
    auto* doomed = new RecordingItem(&log, 2);
    RecordingItem late(&log, 3);
    first.during = [&] {
        delete doomed;  // its destructor unregisters it
        doomed = nullptr;
        m_mgr.AddItem(&late);
    };
    m_mgr.AddItem(&first);
    m_mgr.AddItem(doomed);
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    EXPECT_EQ((std::vector<int>{1}), log) << "the deleted item is skipped, the new one waits for the next load";
    m_mgr.RemoveItem(&first);
    m_mgr.RemoveItem(&late);
}

TEST_F(SkinFixture, ColoursAndStringsFromTheCurrentSkin) {
    // A value of 1024 characters, too long for the string lookup further down.
    std::string longValue(1024, 'x');
    AddSkin(L"Blue", "[Main]\nName=Blue\nA=0x0000FF\nB=255\nC=0255\nFont=Tahoma\nLong=" + longValue +
                         "\n[Dialog]\nLeftMargin=7\nBorderWidth=3\n");
    ZuSkinInfo info;
    EXPECT_EQ(7, info.GetInt(L"LeftMargin", 7)) << "no skin yet: defaults";
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    EXPECT_EQ(255, info.GetInt(L"A", -1));
    EXPECT_EQ(255, info.GetInt(L"B", -1));
    // A leading zero means octal: 0255 is 2*64 + 5*8 + 5 = 173.
    EXPECT_EQ(173, info.GetInt(L"C", -1));
    EXPECT_STREQ(L"Tahoma", info.GetString(L"Font", L"Arial"));
    EXPECT_STREQ(L"Arial", info.GetString(L"Missing", L"Arial"));
    // An overlong value comes back empty; it is neither cut off nor replaced by the default.
    EXPECT_STREQ(L"", info.GetString(L"Long", L"Arial"));
    _SpacingInfo spacing;
    // Only LeftMargin and BorderWidth are set in [Dialog]; the other spacings fall back to 2.
    info.GetSpacingInfo(&spacing, L"Dialog");
    EXPECT_EQ(7, spacing.nLeftMargin);
    EXPECT_EQ(2, spacing.nRightMargin);
    EXPECT_EQ(2, spacing.nTopMargin);
    EXPECT_EQ(2, spacing.nBottomMargin);
    EXPECT_EQ(2, spacing.nVSpacing);
    EXPECT_EQ(2, spacing.nHSpacing);
    EXPECT_EQ(3, spacing.nBorderWidth);
}

TEST_F(SkinFixture, SkinInfoDescribesItsOwnFolder) {
    AddSkin(L"Blue", "[Main]\nName=Blue Sky\n");
    AddSkin(L"Nameless", "[Main]\nBgColor=1\n");
    ZuSkinInfo blue((m_dir.Path() + L"\\Skin\\Blue").GetString());
    EXPECT_TRUE(blue.IsValid());
    EXPECT_STREQ(L"Blue Sky", blue.GetName());
    ZuSkinInfo nameless;
    // A skin.ini without a Name makes the load fail and leaves the object invalid, even though the
    // file has other values.
    EXPECT_EQ(0, nameless.Load(m_dir.Path() + L"\\Skin\\Nameless"));
    EXPECT_FALSE(nameless.IsValid());
    ZuSkinInfo copy(blue);
    EXPECT_EQ(0, copy.Load(m_dir.Path() + L"\\Skin\\Missing"));
    EXPECT_STREQ(blue.GetPath(), copy.GetPath()) << "a missing folder changes nothing";
    EXPECT_TRUE(copy.IsValid());
}

TEST_F(SkinFixture, SkinLoadIsAnnouncedToTheListenerWindow) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    HWND listener = CreateWindowExW(0, L"STATIC", L"dddd", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    // Differs from the listener only in the case of its title, so the listener has to be matched
    // by its exact title.
    HWND decoy = CreateWindowExW(0, L"STATIC", L"DDDD", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(listener);
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    MSG msg;
    // PeekMessage returns posted messages, so the announcement must be waiting in the queue after
    // LoadSkin returns. Equal lower and upper limits filter for this one message.
    EXPECT_TRUE(PeekMessageW(&msg, listener, 0x040A, 0x040A, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
    EXPECT_EQ(0, msg.lParam);
    EXPECT_FALSE(PeekMessageW(&msg, decoy, 0x040A, 0x040A, PM_REMOVE));
    DestroyWindow(listener);
    DestroyWindow(decoy);
}

TEST_F(SkinFixture, ItemLoadsItsBitmapAndCopiesOwnTheirOwn) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    std::string bmp = Bmp24File(2, 2, [](int x, int) { return x ? RGB(0, 255, 0) : RGB(255, 0, 0); });
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\Blue\\button.bmp"), bmp));

    HBITMAP first = NULL;
    {
        ZuSkinItem item;
        item.m_strBmpName = L"button.bmp";
        // Called directly with a folder; the item need not be registered and no skin need be
        // current.
        EXPECT_EQ(1, item.LoadSkin(m_dir.Path() + L"\\Skin\\Blue"));
        ASSERT_TRUE(item.m_hBitmap);
        first = item.m_hBitmap;
        ZuSkinItem copy(item);
        ASSERT_TRUE(copy.m_hBitmap);
        // Each copy holds a handle of its own, so an item that deletes its bitmap cannot
        // invalidate the one in another item.
        EXPECT_NE(item.m_hBitmap, copy.m_hBitmap);
        BITMAP bm;
        ASSERT_TRUE(GetObjectW(copy.m_hBitmap, sizeof bm, &bm));
        EXPECT_EQ(2, bm.bmWidth);
        ZuSkinItem assigned;
        assigned = copy;
        EXPECT_NE(copy.m_hBitmap, assigned.m_hBitmap);
        item.m_strBmpName = L"missing.bmp";
        // A missing bitmap still counts as success, so it would not stop a reload walk; the item
        // just ends up without a bitmap.
        EXPECT_EQ(1, item.LoadSkin(m_dir.Path() + L"\\Skin\\Blue"));
        EXPECT_EQ(nullptr, item.m_hBitmap);
        EXPECT_EQ(0u, GetObjectType(first)) << "the previous bitmap is deleted on reload";
    }
}

// Bitmap names come from skin.ini: one that leads out of the skin folder loads nothing.
TEST_F(SkinFixture, BitmapNamesOutsideTheSkinFolderLoadNothing) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    // A valid bitmap two levels above Skin\Blue, so only its location can be the reason that it is
    // not loaded.
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"secret.bmp"), Bmp24File(2, 2, [](int, int) { return RGB(1, 2, 3); })));
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    const CString outside = m_dir.Path() + L"\\secret.bmp";
    for (const wchar_t* name : {L"..\\..\\secret.bmp", L"../../secret.bmp", outside.GetString()}) {
        ZuSkinItem item;
        item.m_strBmpName = name;
        EXPECT_EQ(1, item.LoadSkin(m_mgr.GetCurrentSkinPath())) << name;
        EXPECT_EQ(nullptr, item.m_hBitmap) << name;
        EXPECT_STREQ(L"", m_mgr.GetLangFilename(g_language, name)) << name;
    }
    ZuSkinItem inside;
    // The same file copied into the skin folder does load, which confirms that the bitmap itself
    // is readable.
    ASSERT_TRUE(CopyFileW(outside, m_mgr.GetCurrentSkinPath() + L"\\inside.bmp", FALSE));
    inside.m_strBmpName = L"inside.bmp";
    inside.LoadSkin(m_mgr.GetCurrentSkinPath());
    EXPECT_NE(nullptr, inside.m_hBitmap);
}

TEST_F(SkinFixture, SkinBitmapsAreDecodedOncePerSkinAndReleasedOnTheNextLoad) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    AddSkin(L"Red", "[Main]\nName=Red\n");
    std::string bmp = Bmp24File(4, 8, [](int, int y) { return y < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\Blue\\button.bmp"), bmp));
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    CString file = m_mgr.GetCurrentSkinPath() + L"\\button.bmp";
    HBITMAP first = m_mgr.GetSkinBitmap(file);
    ASSERT_TRUE(first != NULL);
    CString otherCase(file);
    // The lookup ignores the case of the path: a lower-case spelling yields the same handle
    // instead of a second bitmap.
    otherCase.MakeLower();
    EXPECT_EQ(first, m_mgr.GetSkinBitmap(otherCase));
    EXPECT_EQ(CSize(4, 8), GlobalHelper::GetBitmapSize(first));
    EXPECT_TRUE(m_mgr.GetSkinBitmap(m_mgr.GetCurrentSkinPath() + L"\\missing.bmp") == NULL);
    EXPECT_TRUE(m_mgr.GetSkinBitmap(nullptr) == NULL);

    // A failed load keeps the current skin and its bitmaps.
    EXPECT_EQ(0, m_mgr.LoadSkin(L"NoSuchSkin"));
    EXPECT_EQ(OBJ_BITMAP, (int)GetObjectType(first));
    // Counted while Blue's bitmap is still alive. Nothing asks for a bitmap of Red, so the next
    // load must lower the count by exactly one.
    int live = LiveGdiObjects();
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Red"));
    EXPECT_EQ(0u, GetObjectType(first));
    EXPECT_EQ(live - 1, LiveGdiObjects());
}

TEST_F(SkinFixture, PreparedBitmapsAreSharedAndOutliveAReloadThatStopped) {
    AddSkin(L"Blue", "[Main]\nName=Blue\n");
    AddSkin(L"Red", "[Main]\nName=Red\n");
    // Column 0 has the colour that is used as the transparent one below; the other columns are
    // blue.
    std::string bmp = Bmp24File(4, 8, [](int x, int) { return x ? RGB(0, 0, 255) : RGB(255, 0, 255); });
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\Blue\\button.bmp"), bmp));
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Blue"));
    HBITMAP shared = m_mgr.GetSkinBitmap(m_mgr.GetCurrentSkinPath() + L"\\button.bmp");
    ASSERT_TRUE(shared != NULL);
    const ZuTransparentBitmap* prepared = m_mgr.GetTransparentBitmap(shared, RGB(255, 0, 255));
    ASSERT_TRUE(prepared != NULL);
    // A prepared bitmap is found by source handle and transparent colour together: the same pair
    // gives the same object, another colour a different one.
    EXPECT_EQ(prepared, m_mgr.GetTransparentBitmap(shared, RGB(255, 0, 255)));
    EXPECT_NE(prepared, m_mgr.GetTransparentBitmap(shared, RGB(0, 0, 255)));
    // Created here and not by GetSkinBitmap, so the manager does not know this handle.
    HBITMAP foreign = CreateBitmap(2, 2, 1, 32, NULL);
    EXPECT_TRUE(m_mgr.GetTransparentBitmap(foreign, RGB(255, 0, 255)) == NULL) << "only shared bitmaps";
    DeleteObject(foreign);

    // A reload that stops at a failing window leaves the windows after it drawing
    // from the old bitmaps: those stay until a reload reaches every window.
    std::vector<int> log;
    RecordingItem failing(&log, 1, 0);
    ASSERT_EQ(1, m_mgr.AddItem(&failing));
    EXPECT_EQ(0, m_mgr.LoadSkin(L"Red"));
    EXPECT_EQ(OBJ_BITMAP, (int)GetObjectType(shared));
    EXPECT_TRUE(prepared->IsPreparedFor(shared, RGB(255, 0, 255)));
    m_mgr.RemoveItem(&failing);
    // With the failing item gone the walk completes, and only now is the old shared bitmap
    // deleted.
    ASSERT_EQ(1, m_mgr.LoadSkin(L"Red"));
    EXPECT_EQ(0u, GetObjectType(shared));
}
