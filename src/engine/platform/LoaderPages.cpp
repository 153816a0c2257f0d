#include "engine/platform/LoaderPages.h"

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace engine {

void ReleaseLoaderPages() {
#if defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & (PF_W | PF_X)) != 0) continue;
          // Whole pages inside the segment only.
          uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          uintptr_t end = (start + segment.p_memsz) & ~(page - 1);
          start = (start + page - 1) & ~(page - 1);
          if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
        }
        return 1;  // the first object is the executable; the libraries stay as they are
      },
      nullptr);
#endif
}

}  // namespace engine
