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
constexpr int SearchWord = 101;
constexpr int SearchKeywords = 102;
constexpr int SearchList = 103;
constexpr int SearchTopics = 104;
constexpr int SearchGo = 105;
constexpr int HistoryList = 201;
constexpr int HistoryGo = 202;

}  // namespace platform::controls
