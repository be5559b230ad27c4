// CPoint, CSize and CRect: normalisation, intersection, union and subtraction,
// the inflate and deflate forms, hit testing at the edges, and the operators.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
::testing::AssertionResult IsRect(const CRect& r, int l, int t, int rt, int b) {
    if (r.left == l && r.top == t && r.right == rt && r.bottom == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
}  // namespace

TEST(Rect, NormaliseSizeAndCentre) {
    CRect r(50, 40, 10, 20);  // corners given the wrong way round
    EXPECT_EQ(-40, r.Width());
    EXPECT_TRUE(r.IsRectEmpty());
    EXPECT_FALSE(r.IsRectNull());
    r.NormalizeRect();
    EXPECT_TRUE(IsRect(r, 10, 20, 50, 40));
    EXPECT_EQ(CSize(40, 20), r.Size());
    EXPECT_EQ(CPoint(30, 30), r.CenterPoint());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    r.BottomRight() = CPoint(60, 70);
    EXPECT_TRUE(IsRect(r, 10, 20, 60, 70));
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());

    // Right and bottom edges are outside.
    CRect hit(0, 0, 10, 10);
    EXPECT_TRUE(hit.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(hit.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(hit.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(hit.PtInRect(CPoint(5, -1)));
}

TEST(Rect, IntersectUnionSubtract) {
    CRect a(0, 0, 100, 50), b(60, 20, 200, 80), r;
    EXPECT_TRUE(r.IntersectRect(a, b));
    EXPECT_TRUE(IsRect(r, 60, 20, 100, 50));
    EXPECT_TRUE(IsRect(a & b, 60, 20, 100, 50));
    // Disjoint or merely touching rectangles have no common part: all zero.
    r.SetRect(1, 2, 3, 4);
    EXPECT_FALSE(r.IntersectRect(a, CRect(100, 0, 120, 50)));
    EXPECT_TRUE(r.IsRectNull());

    EXPECT_TRUE(r.UnionRect(a, b));
    EXPECT_TRUE(IsRect(r, 0, 0, 200, 80));
    EXPECT_TRUE(IsRect(a | CRect(), 0, 0, 100, 50));  // an empty rectangle adds nothing
    CRect u = a;
    u |= b;
    EXPECT_EQ(CRect(0, 0, 200, 80), u);
    u &= CRect(10, 10, 20, 20);
    EXPECT_EQ(CRect(10, 10, 20, 20), u);

    // Subtracting a full-height band from the right leaves a rectangle.
    EXPECT_TRUE(r.SubtractRect(a, CRect(70, -5, 150, 60)));
    EXPECT_TRUE(IsRect(r, 0, 0, 70, 50));
    // A hole in the middle does not: the result is the first rectangle.
    r.SubtractRect(a, CRect(10, 10, 20, 20));
    EXPECT_EQ(a, r);
}

TEST(Rect, InflateDeflateOffsetAndMove) {
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_TRUE(IsRect(r, 8, 7, 22, 23));
    r.DeflateRect(CSize(2, 3));
    EXPECT_TRUE(IsRect(r, 10, 10, 20, 20));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(IsRect(r, 9, 8, 23, 24));
    CRect border(1, 2, 3, 4);
    r.DeflateRect(&border);
    EXPECT_TRUE(IsRect(r, 10, 10, 20, 20));
    r.InflateRect(&border);
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_TRUE(IsRect(r, 10, 10, 20, 20));
    EXPECT_TRUE(IsRect(r + &border, 9, 8, 23, 24));
    EXPECT_TRUE(IsRect(r - &border, 11, 12, 17, 16));

    r.OffsetRect(5, -5);
    EXPECT_TRUE(IsRect(r, 15, 5, 25, 15));
    r.MoveToXY(0, 100);
    EXPECT_TRUE(IsRect(r, 0, 100, 10, 110));
    r.MoveToX(-3);
    r.MoveToY(4);
    EXPECT_TRUE(IsRect(r, -3, 4, 7, 14));
    EXPECT_TRUE(IsRect(r + CPoint(3, -4), 0, 0, 10, 10));
    EXPECT_TRUE(IsRect(r - CSize(1, 1), -4, 3, 6, 13));
    r += CSize(3, -4);
    EXPECT_TRUE(IsRect(r, 0, 0, 10, 10));
    r -= CPoint(1, 1);
    EXPECT_TRUE(IsRect(r, -1, -1, 9, 9));
    EXPECT_TRUE(r == CRect(-1, -1, 9, 9));
    EXPECT_TRUE(r != CRect(-1, -1, 9, 10));

    // Usable wherever the API takes a rectangle pointer.
    RECT copy;
    ::CopyRect(&copy, r);
    EXPECT_TRUE(::EqualRect(&copy, r));
}

TEST(Point, ArithmeticAndPackedCoordinates) {
    CPoint p(3, 4);
    p += CSize(1, 1);
    p -= CPoint(2, 2);
    EXPECT_EQ(CPoint(2, 3), p);
    EXPECT_EQ(CSize(-1, 1), CPoint(1, 5) - CPoint(2, 4));  // the distance is a size
    EXPECT_EQ(CPoint(-2, -3), -p);
    EXPECT_EQ(CPoint(12, 13), p + CPoint(10, 10));
    p.Offset(CSize(-2, -3));
    EXPECT_EQ(CPoint(0, 0), p);
    // Mouse message coordinates are signed 16-bit halves.
    CPoint packed((LPARAM)MAKELONG(-5, 300));
    EXPECT_EQ(CPoint(-5, 300), packed);
    CSize size(CSize(4, 5) + CSize(1, -1));
    EXPECT_EQ(CSize(5, 4), size);
    EXPECT_EQ(CPoint(6, 6), size + CPoint(1, 2));
    CRect base(0, 0, 2, 2);
    EXPECT_TRUE(IsRect(CSize(1, 1) + &base, 1, 1, 3, 3));
    EXPECT_TRUE(IsRect(CPoint(-1, 0) + &base, -1, 0, 1, 2));
}
