// Translating dialogs and menus from the current language, and the miss report
// they write.
#include <Orvale.h>
#include <afxcmn.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "AppFolder.h"
#include "TestSupport.h"
#include <vector>

namespace {

// Controls stacked one under another: translation needs no layout.
class StackedDialog : public DialogTemplate {
public:
    explicit StackedDialog(const wchar_t* caption) : DialogTemplate(caption, WS_POPUP | WS_CAPTION) {}
    void Add(WORD cls, WORD id, const wchar_t* text, DWORD style = 0) {
        // Count() is the number of controls so far: the third one gets y = 5 + 14 * 2 = 33. Class
        // 0x85 is a combo box, whose height includes its drop-down list.
        DialogTemplate::Add(cls, id, text, style, 5, (short)(5 + 14 * Count()), 80, cls == 0x85 ? 60 : 12);
    }
};

class TranslateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_info[AI_PRODUCT_NAME] = L"Prod";
        g_pref.SetAppInfo(&m_info);
    }
    void TearDown() override { _wsetlocale(LC_ALL, L"C"); }
    // Writes Test.lang and loads it, so a test calls this before it translates anything. The
    // callback is cleared before Init, because Init does the loading.
    void UseLanguage(const std::wstring& entries) {
        ASSERT_TRUE(WriteUtf16File(m_dir.File(L"lang\\Test.lang"), L"LANGNAME=Test\r\n#0063# \"C\"\r\n" + entries));
        m_lang.SetFuncOnLanguageLoaded(NULL);
        m_lang.Init(m_dir.Path(), L"Test");
    }
    // The report is read as plain bytes, although the language file is written as UTF-16.
    std::string Misses() { return ReadFileBytes(m_dir.Path() + L"\\lang_miss.txt"); }
    static CString Text(CWnd& dlg, int id) {
        CString s;
        dlg.GetDlgItemText(id, s);
        return s;
    }
    // Looks the item up by position, since popups have no command identifier. The zeroed buffer
    // yields an empty text if the call fails.
    static CString MenuText(HMENU menu, UINT pos) {
        wchar_t buf[128] = {0};
        GetMenuStringW(menu, pos, buf, 128, MF_BYPOSITION);
        return buf;
    }
    ScratchDir m_dir;
    AppFolder m_app{m_dir.Path()};
    RegistrySandbox m_registry;
    _AppInfo m_info;
    ZuLanguage m_lang;
};

}  // namespace

TEST_F(TranslateFixture, DialogCaptionAndControls) {
    // A dialog key is D, four hex digits for the dialog and four for the control: D00650064 is
    // control 0x64 = 100 of dialog 0x65, and control 0000 is the caption. The FFFF entry is there
    // to show that a control with that shared identifier is left alone.
    UseLanguage(L"#D00650000# \"Titel\"\r\n#D00650064# \"Hundert\"\r\n#D0065FFFF# \"never\"\r\n#0002# \"Abbrechen\"\r\n");
    StackedDialog t(L"Caption");
    t.Add(0x80, 100, L"Hundred");
    t.Add(0x80, 2, L"Cancel");
    t.Add(0x80, 0x1F4, L"Open");
    t.Add(0x82, 0xFFFF, L"Static label");
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
    // 0x10065 keeps 0x0065 in its low 16 bits, so the D0065 entries apply.
    EXPECT_TRUE(m_lang.InitDialogStrings(&dlg, 0x10065));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(L"Titel", caption) << "only the low 16 bits of the template identifier count";
    EXPECT_STREQ(L"Hundert", Text(dlg, 100));
    EXPECT_STREQ(L"Abbrechen", Text(dlg, 2)) << "identifiers up to 99 are plain strings";
    EXPECT_STREQ(L"Open", Text(dlg, 0x1F4));
    EXPECT_STREQ(L"Static label", Text(dlg, 0xFFFF));
    // 0x1F4 = 500 is the one control reported. The static label is neither translated nor listed
    // as missing.
    EXPECT_EQ("#D006501F4# \"Open\"\r\n", Misses());
    m_lang.InitDialogStrings(&dlg, 0x65);
    EXPECT_EQ("#D006501F4# \"Open\"\r\n", Misses()) << "translating again adds nothing";
    dlg.DestroyWindow();
}

TEST_F(TranslateFixture, MissingPlainStringReportsBothForms) {
    UseLanguage(L"#D00650000# \"Titel\"\r\n");
    StackedDialog t(L"Caption");
    t.Add(0x80, 1, L"OK");
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
    m_lang.InitDialogStrings(&dlg, 0x65);
    EXPECT_STREQ(L"OK", Text(dlg, 1));
    std::string misses = Misses();
    // Identifier 1 is looked for as a plain string and as a dialog string. The plain miss has an
    // empty text, while the dialog miss carries the control's present text.
    EXPECT_NE(std::string::npos, misses.find("#0001# \"\"\r\n")) << misses;
    EXPECT_NE(std::string::npos, misses.find("#D00650001# \"OK\"\r\n")) << misses;
    dlg.DestroyWindow();
}

TEST_F(TranslateFixture, ComboBoxesAndEdits) {
    // The file holds a backslash and an n, which loading turns into a line feed; in a combo box
    // text that separates the items. The report further down writes the line feed back in the same
    // escaped form.
    UseLanguage(L"#D00650065# \"Eins\\nZwei\"\r\n#D00650066# \"Drei\\n\"\r\n#D00650068# \"edit text\"\r\n");
    StackedDialog t(L"Caption");
    t.Add(0x85, 0x65, L"", CBS_DROPDOWNLIST);
    t.Add(0x85, 0x66, L"", CBS_DROPDOWNLIST);
    t.Add(0x85, 0x67, L"", CBS_DROPDOWNLIST);
    t.Add(0x81, 0x68, L"typed");
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
    CComboBox two, three, untranslated;
    CEdit edit;
    // Subclassing ties each handle to a permanent object of its own class, so MFC finds a
    // CComboBox or CEdit for it during translation, not a temporary CWnd.
    ASSERT_TRUE(two.SubclassDlgItem(0x65, &dlg));
    ASSERT_TRUE(three.SubclassDlgItem(0x66, &dlg));
    ASSERT_TRUE(untranslated.SubclassDlgItem(0x67, &dlg));
    ASSERT_TRUE(edit.SubclassDlgItem(0x68, &dlg));
    untranslated.AddString(L"first");
    untranslated.AddString(L"second");
    m_lang.InitDialogStrings(&dlg, 0x65);
    ASSERT_EQ(2, two.GetCount());
    CString item;
    two.GetLBText(1, item);
    EXPECT_STREQ(L"Zwei", item);
    ASSERT_EQ(2, three.GetCount()) << "a text ending in a line feed adds an empty last item";
    three.GetLBText(1, item);
    EXPECT_STREQ(L"", item);
    // With no entry for 0x67 the list keeps its items, and they are reported joined in one line.
    EXPECT_EQ(2, untranslated.GetCount());
    EXPECT_STREQ(L"typed", Text(dlg, 0x68)) << "edits keep their text";
    EXPECT_NE(std::string::npos, Misses().find("#D00650067# \"first\\nsecond\"\r\n")) << Misses();
    // The objects let go of their windows first, because the dialog destroys the controls.
    two.UnsubclassWindow();
    three.UnsubclassWindow();
    untranslated.UnsubclassWindow();
    edit.UnsubclassWindow();
    dlg.DestroyWindow();
}

TEST_F(TranslateFixture, MenusKeepStatesAndCountNestedPopups) {
    // The M07D0 entry names the top-level menus in bar order, separated by #. Commands use their
    // own identifier, as in M0834. A nested popup has none, so its key is the menu's identifier
    // and a running number: M07D00000 is the first, "&Recent".
    UseLanguage(L"#M07D0# \"#&Datei#&Bearbeiten#\"\r\n#M0834# \"&Beenden\\tAlt+F4\"\r\n"
                L"#M0835# \"&Neu\"\r\n#M07D00000# \"&Zuletzt\"\r\n#M0837# \"Eintrag\"\r\n");
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), edit = CreatePopupMenu(), recent = CreatePopupMenu(),
          deeper = CreatePopupMenu();
    AppendMenuW(file, MF_STRING | MF_GRAYED | MF_DISABLED, 0x835, L"&New");
    // The separator takes position 1, so "&Recent" is at position 2 and "E&xit" at 3.
    AppendMenuW(file, MF_SEPARATOR, 0, NULL);
    AppendMenuW(recent, MF_STRING | MF_CHECKED, 0x837, L"Entry");
    AppendMenuW(deeper, MF_STRING, 0x838, L"Deep");
    AppendMenuW(recent, MF_POPUP, (UINT_PTR)deeper, L"Deeper");
    AppendMenuW(file, MF_POPUP | MF_GRAYED, (UINT_PTR)recent, L"&Recent");
    AppendMenuW(file, MF_STRING | MF_GRAYED, 0x834, L"E&xit\tAlt+X");  // grayed only: disabled too
    AppendMenuW(edit, MF_STRING, 0x836, L"&Undo");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)edit, L"&Edit");
    CMenu menu;
    menu.Attach(bar);
    EXPECT_TRUE(m_lang.TranslateMenu(&menu, 0x7D0, TRUE));
    EXPECT_STREQ(L"&Datei", MenuText(bar, 0));
    EXPECT_STREQ(L"&Bearbeiten", MenuText(bar, 1));
    EXPECT_STREQ(L"&Neu", MenuText(file, 0));
    EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_GRAYED) << "stays disabled and grayed";
    EXPECT_STREQ(L"&Zuletzt", MenuText(file, 2));
    EXPECT_EQ(recent, GetSubMenu(file, 2)) << "the submenu stays";
    EXPECT_STREQ(L"Eintrag", MenuText(recent, 0));
    EXPECT_TRUE(GetMenuState(recent, 0, MF_BYPOSITION) & MF_CHECKED) << "keeps its check mark";
    EXPECT_STREQ(L"&Beenden\tAlt+F4", MenuText(file, 3)) << "the shortcut text is part of the translation";
    EXPECT_EQ(0x834u, GetMenuItemID(file, 3));
    EXPECT_EQ((UINT)MF_GRAYED, GetMenuState(file, 3, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) << "stays grayed";
    // For a popup GetMenuState also returns the number of items in the high byte; the mask removes
    // it and leaves the two state flags.
    EXPECT_EQ((UINT)MF_GRAYED, GetMenuState(file, 2, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) << "popup too";
    std::string misses = Misses();
    // "Deeper" is number 1, so its combined key is 0x7D0 * 0x10000 + 1 = 0x7D00001. The report
    // writes it without a leading zero.
    EXPECT_NE(std::string::npos, misses.find("#M7D00001# \"Deeper\"\r\n")) << "the second nested popup: " << misses;
    EXPECT_NE(std::string::npos, misses.find("#M0838# \"Deep\"\r\n")) << misses;
    EXPECT_NE(std::string::npos, misses.find("#M0836# \"&Undo\"\r\n")) << misses;
    // The bar owns the popups appended to it, so destroying it frees them all.
    menu.DestroyMenu();
}

TEST_F(TranslateFixture, MissingTopLevelNamesAreCollected) {
    UseLanguage(L"#0010# \"unrelated\"\r\n");
    m_lang.SetMissingIgnore(LST_MENU, 11000, 11200);
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), view = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 11001, L"English");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)view, L"&View");
    CMenu menu;
    menu.Attach(bar);
    m_lang.TranslateMenu(&menu, 0x7D1, TRUE);
    // The collected names have the form of a language file's own entry for a top level, such as
    // M07D0 in the test above.
    EXPECT_EQ("#M07D1# \"#&File#&View#\"\r\n", Misses()) << "one line for the top level; 11001 is ignored";
    menu.DestroyMenu();
}

TEST_F(TranslateFixture, HelpCommandsNameTheProduct) {
    UseLanguage(L"#M07D0# \"#&Hilfe#\"\r\n#M8003# \"Hilfe\"\r\n#M8006# \"About...\"\r\n#M8007# \"About (&A)\"\r\n"
                L"#M8008# \"(x)\"\r\n");
    // In the About command " Prod " goes in before the dots or the opening bracket. "About (&A)"
    // already has a space there, hence the two spaces in the result, and "(x)" gets a leading one.
    // The contents command has "Prod " put in front.
    struct {
        UINT about;
        UINT id;
        const wchar_t* expected;
    } cases[] = {{0x8006, 0x8006, L"About Prod ..."},
                 {0x8007, 0x8007, L"About  Prod (&A)"},
                 {0x8008, 0x8008, L" Prod (x)"},
                 {0x8006, 0x8003, L"Prod Hilfe"}};
    for (const auto& c : cases) {
        HMENU bar = CreateMenu(), help = CreatePopupMenu();
        AppendMenuW(help, MF_STRING, c.id, L"untranslated");
        AppendMenuW(bar, MF_POPUP, (UINT_PTR)help, L"&Help");
        // Both identifiers are set before TranslateMenu, which needs them to know the commands
        // that take the product name.
        m_lang.SetHelpContentID(0x8003);
        m_lang.SetHelpAboutID(c.about);
        CMenu menu;
        menu.Attach(bar);
        m_lang.TranslateMenu(&menu, 0x7D0, TRUE);
        EXPECT_STREQ(c.expected, MenuText(help, 0)) << c.id;
        menu.DestroyMenu();
    }
}
