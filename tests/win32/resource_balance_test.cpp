// Many saver runs in one process: each must give back every drawing object it made and leave no
// memory behind, or a screensaver previewed again and again in one dialog would run dry.
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "back_buffer.h"
#include "flock/tick_counter.h"
#include "scripted_run.h"
#include "support/core_state.h"
#include "system_clock.h"

namespace saver {
namespace {

constexpr int runs = 200;
constexpr int warmUpRuns = 20;

struct RunObjects {
    std::vector<HGDIOBJ> made;

    void takeCurrent() {
        for (HGDIOBJ object :
             {HGDIOBJ(backBuffer.memoryDC), HGDIOBJ(backBuffer.bitmap), HGDIOBJ(creatureBrush)}) {
            if (object != nullptr) {
                made.push_back(object);
            }
        }
    }
};

SIZE_T privateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// How many more GDI objects the process can make: brushes are made until the system refuses
// one, then deleted again. Every object that a run leaves alive, of whatever kind and whether
// or not the run kept its handle, makes one fewer. Wine counts no objects for GetGuiResources,
// but its handle table is as finite as the per-process quota of Windows.
int spareGdiObjects() {
    constexpr int ceiling = 1 << 20;  // far above either limit, in case neither held
    std::vector<HBRUSH> brushes;
    while (int(brushes.size()) < ceiling) {
        const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        if (brush == nullptr) {
            break;
        }
        brushes.push_back(brush);
    }
    for (HBRUSH brush : brushes) {
        DeleteObject(brush);
    }
    return int(brushes.size());
}

TEST(ResourceBalance, TwoHundredRunsGiveBackEveryDrawingObjectAndTheirMemory) {
    fixture::resetCoreState();
    fixture::useSteppedTicks(40);
    fixture::HostWindow host(200, 150);
    SIZE_T memoryAfterWarmUp = 0;
    int spareAfterWarmUp = 0;
    std::size_t objectsChecked = 0;

    for (int run = 0; run < runs; ++run) {
        RunObjects objects;
        const auto result = fixture::runScripted(
            host.handle(), {{2,
                             [&](HWND saver) {
                                 objects.takeCurrent();
                                 // A second size message makes a second buffer, which must replace
                                 // the first.
                                 SetWindowPos(saver, nullptr, 0, 0, 120 + run % 50, 90,
                                              SWP_NOZORDER);
                                 objects.takeCurrent();
                             }},
                            {2, [](HWND saver) { SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1); }}});
        ASSERT_EQ(result.returned, 0) << "run " << run;
        ASSERT_FALSE(result.endedByGuard) << "run " << run;
        ASSERT_EQ(objects.made.size(), 6u) << "run " << run;
        for (HGDIOBJ object : objects.made) {
            EXPECT_EQ(GetObjectType(object), 0u) << "run " << run << " left an object alive";
        }
        objectsChecked += objects.made.size();
        EXPECT_EQ(backBuffer.memoryDC, nullptr);
        EXPECT_EQ(backBuffer.bitmap, nullptr);
        EXPECT_EQ(creatureBrush, nullptr);
        if (run + 1 == warmUpRuns) {
            // Counting first: the objects it makes and deletes leave the heap at its full size.
            spareAfterWarmUp = spareGdiObjects();
            memoryAfterWarmUp = privateBytes();
        }
    }

    const SIZE_T memoryAtEnd = privateBytes();
    const int spareAtEnd = spareGdiObjects();
    RecordProperty("objects_checked", int(objectsChecked));
    RecordProperty("private_bytes_after_warm_up", int(memoryAfterWarmUp));
    RecordProperty("private_bytes_at_end", int(memoryAtEnd));
    RecordProperty("spare_gdi_objects_after_warm_up", spareAfterWarmUp);
    RecordProperty("spare_gdi_objects_at_end", spareAtEnd);
    // Each run makes a bitmap of some 90 kB; leaking them would grow this by megabytes.
    EXPECT_LT(memoryAtEnd, memoryAfterWarmUp + 1024 * 1024)
        << "private bytes grew from " << memoryAfterWarmUp << " to " << memoryAtEnd;
    EXPECT_GE(spareAtEnd, spareAfterWarmUp) << "objects left alive by the runs";
    tickCount = systemTickCount;
}

}  // namespace
}  // namespace saver
