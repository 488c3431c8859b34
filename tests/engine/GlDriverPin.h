#pragma once

namespace engine::test {

/// Keeps the Mesa DRI driver that is loaded now in memory to the end of the process. Mesa
/// unloads it when SDL closes the display, and the leak check at exit could then no longer name
/// the library behind the driver's own allocations that it never frees; kept loaded, the
/// suppression file the GL tests run with (gl_driver_leaks.supp) names it, and leaks of ours
/// are still reported. Call it once a GL window is open.
void KeepGlDriverLoaded();

}  // namespace engine::test
