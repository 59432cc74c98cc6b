#include "base/counters.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

using Report = std::pair<int LiveCounts::*, int (*)()>;

// Filled while statics are initialised, so made on first use.
std::vector<Report>& Reports() {
    static std::vector<Report> reports;
    return reports;
}

}  // namespace

bool ReportLiveCount(int LiveCounts::*field, int (*count)()) {
    Reports().emplace_back(field, count);
    return true;
}

LiveCounts GetLiveCounts() {
    LiveCounts c;
    for (auto [field, count] : Reports()) c.*field = count();
    return c;
}

}  // namespace platform
