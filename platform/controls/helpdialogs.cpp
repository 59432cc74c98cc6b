// Both dialogs are laid out in dialog units of the system font, the way a
// template would give them, and run modally over the viewer.
#include "controls/helpdialogs.h"

#include <algorithm>

#include "controls/dialog.h"
#include "core/window.h"

namespace platform::controls {

namespace {

// One control as a template would give it. LayoutOf turns it into a DialogItem in pixels; the
// labels share the id -1 because nothing looks them up.
struct Item {
    int id;
    const char* className;
    DWORD style;
    int x, y, cx, cy;  // dialog units
    const char* text;
};

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// LBS_NOTIFY is what makes the lists send LBN_SELCHANGE and LBN_DBLCLK. LBS_SORT is left out on
// purpose of the indices: rows stay in the order they were added, so a row number can index found
// or titles.
constexpr DWORD List = Child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD Button = Child | WS_TABSTOP | BS_PUSHBUTTON;

DialogLayout LayoutOf(const char* caption, int cx, int cy, std::initializer_list<Item> items, HWND owner) {
    DialogLayout l;
    l.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
    l.exStyle = WS_EX_DLGMODALFRAME;
    l.caption = caption;
    FontBaseUnits(0, &l.baseX, &l.baseY);
    // A dialog unit is a quarter of the base width across and an eighth of the base height down.
    // With base units of 8 by 16, a size of 240 by 154 becomes 480 by 308 pixels.
    auto px = [&](int units) { return units * l.baseX / 4; };
    auto py = [&](int units) { return units * l.baseY / 8; };
    l.cx = px(cx);
    l.cy = py(cy);
    // Over the middle of the viewer, on the screen.
    RECT r;
    GetWindowRect(owner, &r);
    Insets in = NonClientInsets(l.style, l.exStyle);
    // The layout's size is that of the client area, so the frame and caption are added before the
    // whole window is centred.
    int width = l.cx + in.left + in.right, height = l.cy + in.top + in.bottom;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // The outer max comes last, so a dialog larger than the screen starts at 0 and keeps its top
    // left corner in view. The insets then move from the window's corner to the client area's,
    // which is what the layout stores.
    l.x = std::max(0, std::min((r.left + r.right - width) / 2, screenW - width)) + in.left;
    l.y = std::max(0, std::min((r.top + r.bottom - height) / 2, screenH - height)) + in.top;
    for (const Item& i : items)
        l.items.push_back(DialogItem{i.id, i.className, i.style, px(i.x), py(i.y), px(i.cx), py(i.cy), i.text});
    return l;
}

std::string ListText(HWND list, int index) {
    int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0));
    // LB_GETTEXTLEN answers LB_ERR, a negative number, for an index that is not in the list. An
    // index of -1 from LB_GETCURSEL therefore ends up as an empty string.
    if (length < 0) return {};
    // One char more than the text, for the NUL that LB_GETTEXT writes; the resize below takes it
    // off again.
    std::string text(size_t(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(index), (LPARAM)text.data());
    text.resize(size_t(length));
    return text;
}

// ---- Suchen ---------------------------------------------------------------

struct Search {
    // Borrowed from the caller of RunHelpSearch. The pointers in found and chosen lead into its
    // topics, so the file has to outlive their use.
    const HelpFile* file = nullptr;
    // In the order of the rows in the topic list; ListTopics refills both together so that
    // GoToTopic can index one by the other.
    std::vector<const HelpTopic*> found;
    const HelpTopic* chosen = nullptr;
};
// The search now running, through which SearchProc and its helpers reach their state.
// RunHelpSearch sets it before the dialog is created and puts the former value back afterwards.
Search* search = nullptr;

// The keyword the field names: the one it spells, or else the one chosen
// in the list.
std::string ChosenKeyword(HWND dialog) {
    char typed[256] = "";
    GetDlgItemText(dialog, SearchWord, typed, sizeof typed);
    HWND list = GetDlgItem(dialog, SearchKeywords);
    // LB_FINDSTRING matches beginnings, so the hit still has to be compared in full. With "Dr"
    // typed it may find "Drucken", which is not the same word, and the selected row decides
    // instead.
    int exact = int(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM)typed));
    if (exact >= 0 && lstrcmpi(ListText(list, exact).c_str(), typed) == 0) return ListText(list, exact);
    int selected = int(SendMessage(list, LB_GETCURSEL, 0, 0));
    return selected >= 0 ? ListText(list, selected) : std::string();
}

void ListTopics(HWND dialog) {
    std::string keyword = ChosenKeyword(dialog);
    HWND topics = GetDlgItem(dialog, SearchTopics);
    SendMessage(topics, LB_RESETCONTENT, 0, 0);
    search->found = keyword.empty() ? std::vector<const HelpTopic*>{} : search->file->TopicsWith(keyword);
    for (const HelpTopic* t : search->found) SendMessage(topics, LB_ADDSTRING, 0, (LPARAM)t->title.c_str());
    // Without a match the focus and the default button stay where they are, so another word can be
    // tried at once.
    if (search->found.empty()) {
        MessageBeep(0);
        return;
    }
    SendMessage(topics, LB_SETCURSEL, 0, 0);
    // Enter now goes to the selected topic instead of listing again.
    SendMessage(dialog, DM_SETDEFID, SearchGo, 0);
    FocusControl(topics);
}

void GoToTopic(HWND dialog) {
    int index = int(SendDlgItemMessage(dialog, SearchTopics, LB_GETCURSEL, 0, 0));
    // With no topic selected the index is -1; the button then lists the topics and the dialog
    // stays open.
    if (index < 0 || size_t(index) >= search->found.size()) {
        ListTopics(dialog);
        return;
    }
    // The choice leaves through this field; RunHelpSearch does not look at the value given to
    // EndDialog.
    search->chosen = search->found[size_t(index)];
    EndDialog(dialog, 1);
}

BOOL CALLBACK SearchProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        HWND list = GetDlgItem(dialog, SearchKeywords);
        for (const std::string& k : search->file->Keywords()) SendMessage(list, LB_ADDSTRING, 0, (LPARAM)k.c_str());
        // No button in this layout has BS_DEFPUSHBUTTON, so the first default is set here;
        // ListTopics later passes it on to SearchGo.
        SendMessage(dialog, DM_SETDEFID, SearchList, 0);
        FocusControl(GetDlgItem(dialog, SearchWord));
        // FALSE keeps the dialog manager from moving the focus that was just set.
        return FALSE;
    }
    case WM_COMMAND: {
        // In a Win16 WM_COMMAND the control's id is all of wParam, and the notification code is
        // the high word of lParam.
        WORD code = HIWORD(DWORD(lParam));
        switch (wParam) {
        case SearchWord:
            // Typing chooses the first keyword that begins so.
            if (code == EN_CHANGE) {
                char typed[256] = "";
                GetDlgItemText(dialog, SearchWord, typed, sizeof typed);
                // The -1 starts the search at the top of the list. An empty field is not looked up
                // and leaves the selection alone.
                if (*typed) SendDlgItemMessage(dialog, SearchKeywords, LB_SELECTSTRING, WPARAM(-1), (LPARAM)typed);
            }
            return TRUE;
        case SearchKeywords:
            if (code == LBN_SELCHANGE) {
                HWND list = GetDlgItem(dialog, SearchKeywords);
                std::string k = ListText(list, int(SendMessage(list, LB_GETCURSEL, 0, 0)));
                // ChosenKeyword looks at the field first, so without this a word typed earlier
                // could win over the row just clicked.
                SetDlgItemText(dialog, SearchWord, k.c_str());
            } else if (code == LBN_DBLCLK) {
                ListTopics(dialog);
            }
            return TRUE;
        case SearchTopics:
            if (code == LBN_DBLCLK) GoToTopic(dialog);
            return TRUE;
        case SearchList:
            ListTopics(dialog);
            return TRUE;
        case SearchGo:
            GoToTopic(dialog);
            return TRUE;
        case IDOK:
            // Enter without a default button: the list of topics, once there is one.
            if (search->found.empty())
                ListTopics(dialog);
            else
                GoToTopic(dialog);
            return TRUE;
        case IDCANCEL:
            // chosen is still null here, which is how the caller learns that nothing was picked.
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

// ---- Bisher ---------------------------------------------------------------

int historyChoice = -1;

BOOL CALLBACK HistoryProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        // The address RunHelpHistory passed in; the vector stays alive because that call waits for
        // the dialog to end.
        const auto* titles = reinterpret_cast<const std::vector<std::string>*>(lParam);
        HWND list = GetDlgItem(dialog, HistoryList);
        for (const std::string& t : *titles) SendMessage(list, LB_ADDSTRING, 0, (LPARAM)t.c_str());
        // Titles come newest first, so this selects the latest one.
        SendMessage(list, LB_SETCURSEL, 0, 0);
        FocusControl(list);
        return FALSE;
    }
    case WM_COMMAND: {
        WORD code = HIWORD(DWORD(lParam));
        bool go = wParam == HistoryGo || wParam == IDOK || (wParam == HistoryList && code == LBN_DBLCLK);
        if (go) {
            // Read while the list still exists. An empty list gives LB_ERR, which is -1 and so
            // already means "no choice".
            historyChoice = int(SendDlgItemMessage(dialog, HistoryList, LB_GETCURSEL, 0, 0));
            EndDialog(dialog, 1);
        } else if (wParam == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    }
    }
    return FALSE;
}

}  // namespace

const HelpTopic* RunHelpSearch(HWND viewer, const HelpFile& file) {
    Search s;
    s.file = &file;
    // Keeping the former pointer lets a search that starts inside another one leave the outer
    // one's state in place.
    Search* outer = search;
    search = &s;
    // The order of the items is also the tab order, and each label with an ampersand stands right
    // before the control its letter leads to: W for the edit field, H for the topic list.
    // "Schließen" is split so that the "e" does not join the hex escape.
    DialogLayout layout =
        LayoutOf("Suchen", 240, 154,
                 {
                     {-1, "STATIC", Child | SS_LEFT, 6, 4, 152, 24,
                      "Geben Sie ein &Wort ein, oder w\xE4hlen Sie eines aus der Liste. W\xE4hlen Sie dann "
                      "\x84Themen auflisten\x93."},
                     {SearchWord, "EDIT", Child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 6, 30, 152, 12, ""},
                     {SearchKeywords, "LISTBOX", List, 6, 44, 152, 48, ""},
                     {IDCANCEL, "BUTTON", Button, 164, 4, 70, 14,
                      "Schlie\xDF"
                      "en"},
                     {SearchList, "BUTTON", Button, 164, 30, 70, 14, "&Themen auflisten"},
                     {-1, "STATIC", Child | SS_LEFT, 6, 96, 152, 16,
                      "W\xE4hlen Sie ein T&hema, und w\xE4hlen Sie dann \x84Gehe zu\x93."},
                     {SearchTopics, "LISTBOX", List, 6, 114, 152, 36, ""},
                     {SearchGo, "BUTTON", Button, 164, 114, 70, 14, "&Gehe zu"},
                 },
                 viewer);
    HWND dialog = CreateDialogFromLayout(0, layout, viewer, SearchProc, 0, true);
    if (dialog) RunModalDialog(dialog, MSGF_DIALOGBOX);
    search = outer;
    return s.chosen;
}

int RunHelpHistory(HWND viewer, const std::vector<std::string>& titles) {
    historyChoice = -1;
    DialogLayout layout = LayoutOf("Bisher", 200, 112,
                                   {
                                       {HistoryList, "LISTBOX", List, 6, 6, 188, 80, ""},
                                       {HistoryGo, "BUTTON", Button | BS_DEFPUSHBUTTON, 46, 92, 70, 14, "&Gehe zu"},
                                       {IDCANCEL, "BUTTON", Button, 124, 92, 70, 14,
                                        "Schlie\xDF"
                                        "en"},
                                   },
                                   viewer);
    HWND dialog = CreateDialogFromLayout(0, layout, viewer, HistoryProc, (LPARAM)&titles, true);
    // Only the 1 that HistoryProc gives on a choice counts; a dialog that could not be created or
    // was cancelled gives -1.
    if (!dialog || RunModalDialog(dialog, MSGF_DIALOGBOX) != 1) return -1;
    return historyChoice;
}

}  // namespace platform::controls
