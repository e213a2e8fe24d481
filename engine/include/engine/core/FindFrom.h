#pragma once
// The lists whose members leave in about the order they came (a parent's children, a group's
// members: shots are freed in the order they were fired) look for the next one to go where the
// last one left, then from the front up to there.
#include <algorithm>

namespace eng {

// The first place in [hint, last) whose element meets `pred`, else the first in [first, hint);
// `last` when none does.
template <class It, class Pred>
It find_from(It first, It hint, It last, Pred pred) {
    const It at = std::find_if(hint, last, pred);
    if (at != last) return at;
    const It before = std::find_if(first, hint, pred);
    return before == hint ? last : before;
}

}  // namespace eng
