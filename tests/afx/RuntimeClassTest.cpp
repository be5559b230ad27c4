// Run-time classes, command routing through message maps, and the extension
// module chain.
#include <afxdllx.h>
#include <gtest/gtest.h>

namespace {

// DYNCREATE gives the class a creation function, so CreateObject can build one by its default
// constructor.
class Animal : public CObject {
    DECLARE_DYNCREATE(Animal)
};
// DYNAMIC records the name and base class but no creation function, so Dog answers IsKindOf yet
// cannot be created at run time.
class Dog : public Animal {
    DECLARE_DYNAMIC(Dog)
};
IMPLEMENT_DYNCREATE(Animal, CObject)
IMPLEMENT_DYNAMIC(Dog, Animal)

class Target : public CCmdTarget {
public:
    // Tells which command handler ran: 0 for none, 1 for the one in Target, 2 for the one in
    // DerivedTarget.
    int last = 0;
    UINT rangeId = 0;
    BOOL enabled = -1;
    void OnOpen() { last = 1; }
    void OnRange(UINT id) { rangeId = id; }
    void OnUpdateOpen(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

// Its map replaces only command 100; other IDs fall through to the map of Target.
class DerivedTarget : public Target {
public:
    void OnOpenAgain() { last = 2; }
    DECLARE_MESSAGE_MAP()
};

// The range includes both ends, so 200 and 210 match and 211 does not.
BEGIN_MESSAGE_MAP(Target, CCmdTarget)
    ON_COMMAND(100, OnOpen)
    ON_COMMAND_RANGE(200, 210, OnRange)
    ON_UPDATE_COMMAND_UI(100, OnUpdateOpen)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(DerivedTarget, Target)
    ON_COMMAND(100, OnOpenAgain)
END_MESSAGE_MAP()

// Records what a command update asks of its element.
class RecordingCmdUI : public CCmdUI {
public:
    // Starts at -1 so that a missing Enable call can be told from FALSE (0) and TRUE (1).
    int enabled = -1;
    // Setting m_bEnableChanged tells DoUpdate that the handler has decided. Without it, DoUpdate
    // would apply its default rule to command 100, find OnOpen and enable the element again.
    void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
};

}  // namespace

TEST(RuntimeClass, KindsNamesAndCreation) {
    Dog dog;
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(Dog)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(Animal)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(dog.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_STREQ("Dog", dog.GetRuntimeClass()->m_lpszClassName);
    // Compares addresses: the lookup must return the class's one registered CRuntimeClass object,
    // by narrow or wide name.
    EXPECT_EQ(RUNTIME_CLASS(Dog), CRuntimeClass::FromName("Dog"));
    EXPECT_EQ(RUNTIME_CLASS(Animal), CRuntimeClass::FromName(L"Animal"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("Cat"));
    CObject* made = RUNTIME_CLASS(Animal)->CreateObject();
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(Animal)));
    // The object is an Animal and not a Dog, so the checked cast yields null.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(Dog, made));
    delete made;
    EXPECT_EQ(nullptr, RUNTIME_CLASS(Dog)->CreateObject()) << "only DYNCREATE classes can be created";
}

TEST(MessageMap, CommandsRouteToTheMostDerivedEntry) {
    Target base;
    // With no handler info passed, OnCmdMsg runs the handler instead of only looking it up.
    EXPECT_TRUE(base.OnCmdMsg(100, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(1, base.last);
    EXPECT_TRUE(base.OnCmdMsg(205, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(205u, base.rangeId);
    EXPECT_FALSE(base.OnCmdMsg(211, CN_COMMAND, NULL, NULL));
    DerivedTarget derived;
    EXPECT_TRUE(derived.OnCmdMsg(100, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(2, derived.last);
    EXPECT_TRUE(derived.OnCmdMsg(200, CN_COMMAND, NULL, NULL)) << "the base map is searched after the derived one";
    EXPECT_EQ(200u, derived.rangeId);
}

TEST(MessageMap, CommandUpdatesAndTheDisableRule) {
    Target target;
    RecordingCmdUI ui;
    ui.m_nID = 100;
    EXPECT_TRUE(ui.DoUpdate(&target, TRUE));
    EXPECT_EQ(FALSE, ui.enabled) << "the update handler disabled it";
    RecordingCmdUI handled;
    handled.m_nID = 205;
    // Command 205 has no update entry, so DoUpdate looks for a command handler, finds the range
    // entry and calls Enable(TRUE) itself.
    handled.DoUpdate(&target, TRUE);
    EXPECT_EQ(TRUE, handled.enabled) << "a command with a handler stays enabled";
    RecordingCmdUI orphan;
    orphan.m_nID = 300;
    orphan.DoUpdate(&target, TRUE);
    EXPECT_EQ(FALSE, orphan.enabled) << "no handler: disabled";
    RecordingCmdUI untouched;
    untouched.m_nID = 300;
    // FALSE switches the default rule off, so nothing calls Enable and the -1 remains.
    untouched.DoUpdate(&target, FALSE);
    EXPECT_EQ(-1, untouched.enabled);
}

TEST(ExtensionModule, LibrariesJoinAndLeaveTheChain) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    CDynLinkLibrary* before = state->m_pFirstLibrary;
    AFX_EXTENSION_MODULE module = {FALSE, NULL, NULL, NULL};
    // A null module handle is refused, and the same structure can still be initialised afterwards.
    EXPECT_FALSE(AfxInitExtensionModule(module, NULL));
    HMODULE self = GetModuleHandleW(NULL);
    ASSERT_TRUE(AfxInitExtensionModule(module, self));
    EXPECT_EQ(self, module.hResource);
    // The constructor links the object in at the head of the module state's list. The pointer is
    // not kept because AfxTermExtensionModule finds the entry by its module handle and deletes it,
    // which brings the old head back.
    new CDynLinkLibrary(module);
    ASSERT_NE(before, state->m_pFirstLibrary);
    EXPECT_EQ(self, state->m_pFirstLibrary->m_hModule);
    AfxTermExtensionModule(module);
    EXPECT_EQ(before, state->m_pFirstLibrary);
}
