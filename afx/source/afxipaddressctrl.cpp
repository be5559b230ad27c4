// CIPAddressCtrl: creation and the address split into its fields.
#include "afxcmn.h"
#include "afxwndimpl_.h"

// Creates the common IP address control and splits its packed address into four bytes.
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CIPAddressCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The window class must be registered before CWnd::CreateEx can use it.
    AfxInitControlClass(ICC_INTERNET_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_IPADDRESSW, NULL, dwStyle, rect, pParentWnd, nID);
}

int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const {
    DWORD dwAddress = 0;
    int nFields = GetAddress(dwAddress);
    // The first field is the high byte: 0xC0A80001 gives 192, 168, 0, 1.
    nField0 = (BYTE)FIRST_IPADDRESS(dwAddress);
    nField1 = (BYTE)SECOND_IPADDRESS(dwAddress);
    nField2 = (BYTE)THIRD_IPADDRESS(dwAddress);
    nField3 = (BYTE)FOURTH_IPADDRESS(dwAddress);
    return nFields;
}
