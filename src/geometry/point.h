#pragma once
// Points and rectangles in whole pixels: the geometry of the toolkit-free core.

namespace dalmor {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its left-top corner and its size; its right and bottom edges
// (x + largeur, y + hauteur) are outside it, as the window systems take them.
struct Rectangle {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;

    int droite() const { return x + largeur; } // first column outside
    int bas() const { return y + hauteur; }    // first row outside
    bool vide() const { return largeur <= 0 || hauteur <= 0; }
    bool contient(Point p) const { return p.x >= x && p.x < droite() && p.y >= y && p.y < bas(); }
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

} // namespace dalmor
