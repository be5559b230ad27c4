// The structural picture checks: every seed of every format passes, the hostile
// corpus does not, and mutated variants of each seed are read only inside the file
// (a guard page after the last byte catches any read past it) and reach a decoder,
// and the player of metafiles, only when their check passed.
#include "PictureCheck.h"
#include <GlobalHelper.h>
#include <gtest/gtest.h>
#include "Mutator.h"
#include "PictureSeeds.h"
#include "TestSupport.h"

namespace {

// The bytes placed so that the last one is followed by an inaccessible page.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const size_t page = info.dwPageSize, span = (bytes.size() + page - 1) / page * page;
        m_base = static_cast<uint8_t*>(VirtualAlloc(NULL, span + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(m_base + span, page, PAGE_NOACCESS, &old);
        m_data = m_base + span - bytes.size();
        memcpy(m_data, bytes.data(), bytes.size());
    }
    ~GuardedBytes() { VirtualFree(m_base, 0, MEM_RELEASE); }
    const uint8_t* Data() const { return m_data; }

private:
    uint8_t* m_base;
    uint8_t* m_data;
};

PictureCheck::Format Check(const std::string& bytes) {
    GuardedBytes guarded(bytes);
    return PictureCheck::Check(guarded.Data(), bytes.size());
}

PictureCheck::Format ExpectedFormat(const std::string& name) {
    if (name.compare(0, 3, "bmp") == 0) return PictureCheck::Bmp;
    if (name == "gif") return PictureCheck::Gif;
    if (name == "jpeg") return PictureCheck::Jpeg;
    if (name == "png") return PictureCheck::Png;
    if (name.compare(0, 3, "ico") == 0 || name == "cur") return PictureCheck::Icon;
    if (name.compare(0, 3, "wmf") == 0) return PictureCheck::Wmf;
    return PictureCheck::Emf;
}

}  // namespace

TEST(PictureCheck, EverySeedPassesAndDecodes) {
    ScratchDir dir;
    CString path = dir.File(L"seed.pic");
    for (const PictureSeed& seed : PictureSeeds(ORVALE_TEST_DATA)) {
        ASSERT_FALSE(seed.bytes.empty()) << seed.name;
        EXPECT_EQ(ExpectedFormat(seed.name), Check(seed.bytes)) << seed.name;
        ASSERT_TRUE(WriteFileBytes(path, seed.bytes));
        IPicture* picture = NULL;
        EXPECT_EQ(S_OK, GlobalHelper::LoadPicture(NULL, path, 0, &picture)) << seed.name;
        ASSERT_NE(nullptr, picture) << seed.name;
        picture->Release();
    }
}

TEST(PictureCheck, HostileCorpusAndStrangersAreNoPictures) {
    // The last three fault only when a host plays the metafile.
    for (const wchar_t* name : {L"no-colour-table.gif", L"damaged-placeable.wmf", L"text-past-record.wmf",
                                L"object-past-table.wmf", L"object-past-table.emf"})
        EXPECT_EQ(PictureCheck::NotAPicture, Check(picture_seeds::File(ORVALE_TEST_DATA, name))) << name;
    for (const std::string& bytes : {std::string(), std::string("BM"), std::string("GIF89a"), std::string(64, '\0'),
                                     std::string("\x89PNG\r\n\x1A\n", 8), std::string("\xFF\xD8\xFF\xD9", 4)})
        EXPECT_EQ(PictureCheck::NotAPicture, Check(bytes));
    EXPECT_EQ(PictureCheck::NotAPicture, PictureCheck::Check(NULL, 10));
}

// Several hundred variants of each seed. A variant its check refuses is refused by
// the loader without reaching a decoder; one it passes is decoded, which must not
// fault (the test process would end).
TEST(PictureCheck, MutatedSeedsNeverReachADecoderUnchecked) {
    ScratchDir dir;
    CString path = dir.File(L"mutated.pic");
    Mutator mutator(20261224);
    for (const PictureSeed& seed : PictureSeeds(ORVALE_TEST_DATA)) {
        int passed = 0;
        for (int i = 0; i < 150; ++i) {
            const std::string bytes = mutator.Mutate(seed.bytes);
            const PictureCheck::Format format = Check(bytes);
            ASSERT_TRUE(WriteFileBytes(path, bytes));
            IPicture* picture = NULL;
            const HRESULT hr = GlobalHelper::LoadPicture(NULL, path, 0, &picture);
            if (format == PictureCheck::NotAPicture) {
                ASSERT_EQ(E_FAIL, hr) << seed.name << " variant " << i;
                ASSERT_EQ(nullptr, picture);
                ASSERT_EQ(nullptr, GlobalHelper::LoadBitmapPic(path)) << seed.name << " variant " << i;
                continue;
            }
            ++passed;
            if (picture) {
                // Played as a host draws what it loaded.
                OLE_XSIZE_HIMETRIC width = 0;
                OLE_YSIZE_HIMETRIC height = 0;
                picture->get_Width(&width);
                picture->get_Height(&height);
                Surface surface(32, 24);
                picture->Render(surface.DC()->GetSafeHdc(), 0, 0, 32, 24, 0, height, width, -height, NULL);
                picture->Release();
            }
            if (HBITMAP bitmap = GlobalHelper::LoadPictureEx(path)) DeleteObject(bitmap);
            if (HBITMAP bitmap = GlobalHelper::LoadBitmapPic(path)) DeleteObject(bitmap);
        }
        EXPECT_GT(passed, 0) << seed.name << ": some variants keep their structure";
    }
}
