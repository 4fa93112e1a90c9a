// Values of globals taken at one moment and put back later. A command that
// borrows the board or the settings for work of its own keeps each global
// it changes here, naming it once; Restore writes every value back.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

class KeptValues {
 public:
  // Takes a copy of `place` now (a whole array, for an array).
  template <class T>
  void Keep(T& place) {
    if constexpr (std::is_array_v<T>) {
      restores_.push_back([&place, value = std::to_array(place)] { std::copy(value.begin(), value.end(), std::begin(place)); });
    } else {
      restores_.push_back([&place, value = place] { place = value; });
    }
  }

  // Puts every kept value back, the last kept first, and forgets them.
  void Restore() {
    for (auto restore = restores_.rbegin(); restore != restores_.rend(); ++restore) (*restore)();
    restores_.clear();
  }

 private:
  std::vector<std::function<void()>> restores_;
};
