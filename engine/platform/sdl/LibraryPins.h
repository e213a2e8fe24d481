#pragma once
// Leak reports under the address sanitizer name the library that made each allocation, and the
// sanitizer's suppressions match those names. SDL unloads the drivers it opened (graphics, audio)
// when it shuts down, so the drivers' own leaks would be reported from an unnamed module that no
// suppression can match. Pinning every library loaded so far keeps them mapped until the process
// ends. Without the sanitizer this does nothing.
namespace eng {

void pin_loaded_libraries_for_leak_reports();

}  // namespace eng
