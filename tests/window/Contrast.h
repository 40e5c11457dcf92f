// WCAG's relative luminance and contrast ratio, for the tests that measure
// how well a text stands out from the pixels behind it.
#pragma once

#include <algorithm>
#include <cmath>

namespace contrast {

struct Rgb {
  int red, green, blue;  // 0…255
};

inline double Luminance(Rgb colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) +
         0.0722 * channel(colour.blue);
}

// From 1 (the same) to 21 (black on white).
inline double Ratio(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace contrast
