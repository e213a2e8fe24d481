// Every bench program runs with the heap the game runs with: the game asks for large pages first
// thing in main, and so does each bench, before any of its cases allocates.
#include "engine/os/LargePages.h"

namespace {
const bool kAsked = (eng::prefer_large_pages(), true);
}  // namespace
