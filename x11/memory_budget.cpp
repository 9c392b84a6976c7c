// The saver's memory budget. Linux grants memory it does not have and kills a process only
// once it is touched, so the budget is set as an address-space limit, which makes an allocation
// beyond it fail at once, where the core can answer it.
#include "memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace saver {

namespace {

// The address space the process holds now, from its status file; 0 when that cannot be read.
rlim_t addressSpaceHeld() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmSize: %llu kB", &kilobytes) == 1) {
            break;
        }
    }
    std::fclose(status);
    return rlim_t(kilobytes) * 1024;
}

}  // namespace

void limitMemoryToBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return;
    }
    // Counted from what is held already, since a sanitizer's shadow alone is far larger than
    // any machine's memory.
    const rlim_t budget = addressSpaceHeld() + rlim_t(pages) / 2 * rlim_t(pageSize);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 &&
        (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > budget)) {
        limit.rlim_cur = budget;
        setrlimit(RLIMIT_AS, &limit);
    }
}

}  // namespace saver
