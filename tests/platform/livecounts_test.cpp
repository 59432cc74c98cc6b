// The live counts that leak checks rest on: each area's count reaches
// GetLiveCounts, and goes back when the thing is released.
#include "win16.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "base/counters.h"
#include "support/drivetree.h"

namespace {

// One row of the table below. The pointer to member says which count to read, and `take` makes the
// allocation and returns a closure that holds the handle, so the loop can release a thing without
// knowing its type.
struct Kind {
    const char* name;
    int platform::LiveCounts::*field;
    std::function<std::function<void()>()> take;  // returns what gives it back
};

TEST(LiveCounts, EachAreaReportsWhatItHandsOutAndGetsBack) {
    testenv::DriveTree tree;
    // C: has to exist before the loop runs, since the file row opens C:\ONE.BMP and the search row
    // looks for C:\*.BMP.
    tree.UseDrives({{"C", tree.MakeDir("c")}});
    tree.WriteFile("c/ONE.BMP", "BM");
    const Kind kinds[] = {
        {"global block", &platform::LiveCounts::globalBlocks,
         [] {
             HGLOBAL h = GlobalAlloc(GHND, 64);
             return [h] { GlobalFree(h); };
         }},
        {"file", &platform::LiveCounts::files,
         [] {
             OFSTRUCT of{};
             HFILE f = OpenFile("C:\\ONE.BMP", &of, OF_READ);
             return [f] { _lclose(f); };
         }},
        {"device context", &platform::LiveCounts::deviceContexts,
         [] {
             HDC dc = CreateCompatibleDC(0);
             return [dc] { DeleteDC(dc); };
         }},
        {"gdi object", &platform::LiveCounts::gdiObjects,
         [] {
             HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
             return [pen] { DeleteObject(pen); };
         }},
        {"menu", &platform::LiveCounts::menus,
         [] {
             HMENU menu = CreatePopupMenu();
             return [menu] { DestroyMenu(menu); };
         }},
        {"search", &platform::LiveCounts::searches,
         [] {
             // The search record is on the heap because it must outlive this lambda: the closure
             // closes the search with the same record and only then deletes it.
             auto* found = new _find_t{};
             _dos_findfirst("C:\\*.BMP", _A_NORMAL, found);
             return [found] {
                 _dos_findclose(found);
                 delete found;
             };
         }},
    };
    for (const Kind& k : kinds) {
        // Read afresh for each row, so the test asks for a change of one and back, not for a count
        // that starts at zero.
        const int before = platform::GetLiveCounts().*k.field;
        auto giveBack = k.take();
        EXPECT_EQ(platform::GetLiveCounts().*k.field, before + 1) << k.name;
        giveBack();
        EXPECT_EQ(platform::GetLiveCounts().*k.field, before) << k.name;
    }
}

}  // namespace
