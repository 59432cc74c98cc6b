// The help viewer's two dialogs: "Suchen", which finds topics by their
// keywords, and "Bisher", the topics shown so far.
#pragma once

#include <string>
#include <vector>

#include "controls/helpfile.h"
#include "win16.h"

namespace platform::controls {

// The topic chosen to go to, or null when the dialog was closed.
const HelpTopic* RunHelpSearch(HWND viewer, const HelpFile& file);

// `titles` newest first; the index chosen, or -1.
int RunHelpHistory(HWND viewer, const std::vector<std::string>& titles);

// Control ids, for tests.
constexpr int kSearchWord = 101;
constexpr int kSearchKeywords = 102;
constexpr int kSearchList = 103;
constexpr int kSearchTopics = 104;
constexpr int kSearchGo = 105;
constexpr int kHistoryList = 201;
constexpr int kHistoryGo = 202;

}  // namespace platform::controls
