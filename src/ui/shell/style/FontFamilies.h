#pragma once

#include <QString>

// The two font families, for what C++ draws itself, chosen as the views' Fonts chooses them:
// DejaVu Sans, else the application's font; Quicksand for the rounded labels, else the sans one.
namespace FontFamilies {
QString sans();
QString rounded();
} // namespace FontFamilies
