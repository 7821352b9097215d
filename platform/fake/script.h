#pragma once
// The scripts of the fakes: events kept in the order of their clock times.
#include <algorithm>
#include <utility>

namespace zarvo {

// Events of the same time stay in the order the test gave them.
template <typename Script, typename Event>
void Schedule(Script& script, Event event) {
  auto later = std::upper_bound(script.begin(), script.end(), event.at,
                                [](double at, const Event& other) { return at < other.at; });
  script.insert(later, std::move(event));
}

}  // namespace zarvo
