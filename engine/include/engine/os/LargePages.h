#pragma once
// Asks the system to back the heap with large pages where it offers them on request (Linux with
// transparent huge pages set to "madvise"). A crowded room's nodes, proxies and lists are spread
// over several megabytes of heap: in 4 KiB pages every tick walks through more address
// translations than the processor keeps, in 2 MiB pages through a few. Call it once, first thing
// in main, before the game allocates its scene; elsewhere (other systems, the sanitizer builds,
// the browser) it does nothing.
namespace eng {

void prefer_large_pages();

}  // namespace eng
