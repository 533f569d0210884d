#pragma once

namespace velmo {

// Assembles the shell, builds the application context and runs the event loop; ends the process.
[[noreturn]] void run();

}  // namespace velmo
