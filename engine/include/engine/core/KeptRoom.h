#pragma once
// Lists emptied every step keep their room for the next: the list in use is taken from a spare
// one, and given back empty once done, so a steady step allocates nothing for them. A caller
// that comes again while the spare is out simply starts with an empty list.
#include <utility>
#include <vector>

namespace eng {

template <class T>
std::vector<T> take_kept_room(std::vector<T>& spare) {
    std::vector<T> list = std::move(spare);
    spare.clear();
    list.clear();
    return list;
}

template <class T>
void keep_room(std::vector<T>& spare, std::vector<T>& used) {
    used.clear();
    if (used.capacity() > spare.capacity()) spare.swap(used);
}

}  // namespace eng
