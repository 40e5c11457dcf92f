// Lining up two profiles of ink (dark pixels per column), as the window
// tests do to see whether the ruler's digits stand over the value's: the
// shift of the lower profile that puts the most ink under the upper's.
#pragma once

#include <climits>
#include <cstddef>
#include <span>

namespace inkprofile {

// Within `reach` columns either way; INT_MAX where there is no ink to
// compare.
inline int BestShift(std::span<const int> upper, std::span<const int> lower, int reach) {
  int best = INT_MAX;
  long long bestScore = 0;
  for (int shift = -reach; shift <= reach; ++shift) {
    long long score = 0;
    for (std::size_t x = 0; x < upper.size(); ++x) {
      const long long y = static_cast<long long>(x) + shift;
      if (y >= 0 && y < static_cast<long long>(lower.size())) {
        score += 1LL * upper[x] * lower[static_cast<std::size_t>(y)];
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = shift;
    }
  }
  return best;
}

}  // namespace inkprofile
