// CIPAddressCtrl on a real IP address control: the address in both forms, blank
// fields, field ranges and focus, and IPN_FIELDCHANGED in the parent's message map.
#include <afxcmn.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

const UINT IDC_ADDRESS = 601;

// The control sends WM_NOTIFY to its parent window, so a change can be seen just through a message
// map here. Each notification is appended to changes in the order of arrival.
class AddressParent : public CWnd {
public:
    std::vector<std::pair<int, int>> changes;  // field, value

protected:
    afx_msg void OnFieldChanged(NMHDR* pNMHDR, LRESULT* pResult) {
        // The NMHDR is the first member of NMIPADDRESS, so the pointer the map passes can be cast
        // to the larger structure.
        NMIPADDRESS* p = reinterpret_cast<NMIPADDRESS*>(pNMHDR);
        changes.push_back({p->iField, p->iValue});
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AddressParent, CWnd)
    ON_NOTIFY(IPN_FIELDCHANGED, IDC_ADDRESS, &AddressParent::OnFieldChanged)
END_MESSAGE_MAP()

struct IPAddressCtrlTest : public ::testing::Test {
    AddressParent parent;
    CIPAddressCtrl address;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"addresses", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
        ASSERT_TRUE(address.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 32), &parent, IDC_ADDRESS));
    }
    // The edit of a field: the control's children, first field first.
    HWND FieldEdit(int nField) {
        // The child walk follows the z-order, which need not match the fields on the screen.
        // Sorting by the left edge makes index 0 the leftmost field.
        std::vector<HWND> edits;
        for (HWND h = ::GetWindow(address.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) edits.push_back(h);
        std::sort(edits.begin(), edits.end(), [](HWND a, HWND b) {
            RECT ra, rb;
            ::GetWindowRect(a, &ra);
            ::GetWindowRect(b, &rb);
            return ra.left < rb.left;
        });
        // An index past the last edit gives NULL instead of reading outside the vector.
        return nField < (int)edits.size() ? edits[nField] : NULL;
    }
};

TEST_F(IPAddressCtrlTest, AddressInBothFormsAndBlankFields) {
    EXPECT_TRUE(address.IsKindOf(RUNTIME_CLASS(CIPAddressCtrl)));
    EXPECT_TRUE(address.IsBlank());
    address.SetAddress(192, 168, 1, 20);
    EXPECT_FALSE(address.IsBlank());
    DWORD dw = 0;
    EXPECT_EQ(address.GetAddress(dw), 4);
    EXPECT_EQ(dw, (DWORD)MAKEIPADDRESS(192, 168, 1, 20));
    address.SetAddress(MAKEIPADDRESS(10, 0, 255, 1));
    BYTE f0 = 0, f1 = 0, f2 = 0, f3 = 0;
    EXPECT_EQ(address.GetAddress(f0, f1, f2, f3), 4);
    EXPECT_EQ(f0, 10);
    EXPECT_EQ(f1, 0);
    EXPECT_EQ(f2, 255);
    EXPECT_EQ(f3, 1);
    CString text;
    address.GetWindowText(text);
    EXPECT_EQ(text, CString(L"10.0.255.1"));

    ::SetWindowTextW(FieldEdit(3), L"");
    // The return value counts filled fields, not success. A blank field is left out of the count
    // and reads as 0, so the value alone cannot tell a blank from a typed 0.
    EXPECT_EQ(address.GetAddress(f0, f1, f2, f3), 3);  // three fields filled in
    EXPECT_EQ(f3, 0);
    address.ClearAddress();
    EXPECT_TRUE(address.IsBlank());
    EXPECT_EQ(address.GetAddress(dw), 0);
    EXPECT_EQ(dw, 0u);
}

TEST_F(IPAddressCtrlTest, FieldFocusRangeAndChangeNotification) {
    // GetFocus reports a window only while this thread's window is active, so the parent is
    // activated before the focus checks.
    parent.SetActiveWindow();
    address.SetFieldFocus(2);
    EXPECT_EQ(::GetFocus(), FieldEdit(2));
    address.SetFieldRange(0, 10, 20);
    address.SetFieldFocus(0);
    ::SetWindowTextW(FieldEdit(0), L"99");
    address.SetFieldFocus(1);  // leaving the field applies its range
    BYTE f0 = 0, f1, f2, f3;
    address.GetAddress(f0, f1, f2, f3);
    EXPECT_EQ(f0, 20);
    ASSERT_FALSE(parent.changes.empty());
    // The last record is the one for field 0. It holds 99, while the control itself, read above,
    // already holds the upper limit 20.
    EXPECT_EQ(parent.changes.back().first, 0);
    EXPECT_EQ(parent.changes.back().second, 99);  // the value typed, before the range
}

}  // namespace
