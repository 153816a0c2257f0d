#pragma once
// Gives back the pages of the executable's read-only segment that the dynamic loader read to
// start the process: above all its relocation table, a few megabytes that nothing reads again
// once the process runs. The pages are clean copies of the file, so whatever is read later
// (constants, unwind tables, symbols for a library opened later) comes back from the file on
// demand. The writable segments (the relocated ones among them) and the code are left alone.
// Linux (ELF); elsewhere it does nothing. Call once, early in main, before other threads start.

namespace engine {

void ReleaseLoaderPages();

}  // namespace engine
