// A rectangle of real coordinates in the library's order (left, top, right,
// bottom). Nothing orders the fields: a design rectangle keeps its smaller y
// in top.
#pragma once

struct GRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    GRect() = default;
    GRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    void offset(double dx, double dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void inflate(double dx, double dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    bool operator==(const GRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
