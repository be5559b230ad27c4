// A host without NOMINMAX: min and max work as MFC code uses them (mixed types
// included), beside the standard library's own.
#include <afxwin.h>
#include <afxcmn.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxdialogex.h>
#include <afxcontrolbars.h>
#include <afxdtctl.h>
#include <algorithm>
#include <limits>

static_assert(max(3, 4L) == 4L, "max of mixed types");
static_assert(min(2.5, 1) == 1.0, "min of mixed types");
int Widest(const CRect& r, int floor) { return max(r.Width(), floor) + (std::max)(1, 2) + std::numeric_limits<int>::max(); }
using namespace std;
int SameType(int a, int b) { return max(a, b) + min(a, b); }
