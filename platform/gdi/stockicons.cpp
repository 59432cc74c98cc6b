// The system's stock icons, 32 x 32 in the sixteen colours of the display:
// '0' to 'F' index them (0 black, 4 dark blue, 7 light grey, 9 red,
// B yellow, C blue, F white), '.' is transparent.
#include "gdi/stockicons.h"

namespace platform::gdi {

namespace {

// IDI_APPLICATION: a window with its caption.
// clang-format off
const char* const ApplicationRows[32] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "..0000000000000000000000000000..",
    "..0444444444444444444444444440..",
    "..0477774444444444444444444440..",
    "..0477774444444444444444444440..",
    "..0477774444444444444444444440..",
    "..0444444444444444444444444440..",
    "..0000000000000000000000000000..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0000000000000000000000000000..",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

// IDI_HAND: the stop sign.
// clang-format off
const char* const HandRows[32] = {
    "................................",
    "..........000000000000..........",
    ".........00FFFFFFFFFF00.........",
    "........00FF99999999FF00........",
    ".......00FF9999999999FF00.......",
    "......00FF999999999999FF00......",
    ".....00FF99999999999999FF00.....",
    "....00FF9999999999999999FF00....",
    "...00FF999999999999999999FF00...",
    "..00FF99999999999999999999FF00..",
    ".00FF9999999999999999999999FF00.",
    ".0FF999999999999999999999999FF0.",
    ".0F99FFF99FFFFFF99FFF99FFFF99F0.",
    ".0F9FF9FF9FFFFFF9FF9FF9FF9FF9F0.",
    ".0F9FF999999FF999FF9FF9FF9FF9F0.",
    ".0F99FFF9999FF999FF9FF9FFFF99F0.",
    ".0F9999FF999FF999FF9FF9FF9999F0.",
    ".0F9FF9FF999FF999FF9FF9FF9999F0.",
    ".0F99FFF9999FF9999FFF99FF9999F0.",
    ".0F99999999999999999999999999F0.",
    ".0FF999999999999999999999999FF0.",
    ".00FF9999999999999999999999FF00.",
    "..00FF99999999999999999999FF00..",
    "...00FF999999999999999999FF00...",
    "....00FF9999999999999999FF00....",
    ".....00FF99999999999999FF00.....",
    "......00FF999999999999FF00......",
    ".......00FF9999999999FF00.......",
    "........00FF99999999FF00........",
    ".........00FFFFFFFFFF00.........",
    "..........000000000000..........",
    "................................",
};
// clang-format on

// IDI_QUESTION: the question mark.
// clang-format off
const char* const QuestionRows[32] = {
    "................................",
    "...........0000000000...........",
    ".........000FFFFFFFF000.........",
    ".......00FFFFFFFFFFFFFF00.......",
    "......00FFFFFFFFFFFFFFFF00......",
    ".....00FFFFFFFFFFFFFFFFFF00.....",
    "....00FFFFFFFFFFFFFFFFFFFF00....",
    "...00FFFFFFFF444444FFFFFFFF00...",
    "...0FFFFFFFF44444444FFFFFFFF0...",
    "..0FFFFFFFF444FFFF444FFFFFFFF0..",
    "..0FFFFFFFF444FFFF444FFFFFFFF0..",
    ".00FFFFFFFFFFFFFFF444FFFFFFFF00.",
    ".0FFFFFFFFFFFFFFF444FFFFFFFFFF0.",
    ".0FFFFFFFFFFFFFF444FFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFF444FFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFF444FFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFF444FFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFF444FFFFFFFFFFFF0.",
    ".00FFFFFFFFFFFF444FFFFFFFFFFF00.",
    "..0FFFFFFFFFFFF444FFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "...0FFFFFFFFFFFFFFFFFFFFFFFF0...",
    "...00FFFFFFFFFFFFFFFFFFFFFF00...",
    "....00FFFFFFFFFFFFFFFFFFFF00....",
    ".....00FFFFFFFFFFFFFFFFFF00.....",
    "......00FFFFFFFFFFFFFFFF00......",
    ".......00FFFFFFFFFFFFFF00.......",
    ".........000FFFFFFFF000.........",
    "...........0000000000...........",
    "................................",
};
// clang-format on

// IDI_EXCLAMATION: the exclamation mark.
// clang-format off
const char* const ExclamationRows[32] = {
    "................................",
    "...........0000000000...........",
    ".........000BBBBBBBB000.........",
    ".......00BBBBBBBBBBBBBB00.......",
    "......00BBBBBBBBBBBBBBBB00......",
    ".....00BBBBBBBBBBBBBBBBBB00.....",
    "....00BBBBBBBB0000BBBBBBBB00....",
    "...00BBBBBBBB000000BBBBBBBB00...",
    "...0BBBBBBBBB000000BBBBBBBBB0...",
    "..0BBBBBBBBBB000000BBBBBBBBBB0..",
    "..0BBBBBBBBBBB0000BBBBBBBBBBB0..",
    ".00BBBBBBBBBBB0000BBBBBBBBBBB00.",
    ".0BBBBBBBBBBBB0000BBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBBB00BBBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBBB00BBBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBBB00BBBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBBBBBBBBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBBBBBBBBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBBB00BBBBBBBBBBBBB0.",
    ".0BBBBBBBBBBBB0000BBBBBBBBBBBB0.",
    ".00BBBBBBBBBBB0000BBBBBBBBBBB00.",
    "..0BBBBBBBBBBBB00BBBBBBBBBBBB0..",
    "..0BBBBBBBBBBBBBBBBBBBBBBBBBB0..",
    "...0BBBBBBBBBBBBBBBBBBBBBBBB0...",
    "...00BBBBBBBBBBBBBBBBBBBBBB00...",
    "....00BBBBBBBBBBBBBBBBBBBB00....",
    ".....00BBBBBBBBBBBBBBBBBB00.....",
    "......00BBBBBBBBBBBBBBBB00......",
    ".......00BBBBBBBBBBBBBB00.......",
    ".........000BBBBBBBB000.........",
    "...........0000000000...........",
    "................................",
};
// clang-format on

// IDI_ASTERISK: the information sign.
// clang-format off
const char* const AsteriskRows[32] = {
    "................................",
    "...........0000000000...........",
    ".........000CCCCCCCC000.........",
    ".......00CCCCCCCCCCCCCC00.......",
    "......00CCCCCCCCCCCCCCCC00......",
    ".....00CCCCCCCCCCCCCCCCCC00.....",
    "....00CCCCCCCCCFFFCCCCCCCC00....",
    "...00CCCCCCCCCCFFFCCCCCCCCC00...",
    "...0CCCCCCCCCCCFFFCCCCCCCCCC0...",
    "..0CCCCCCCCCCCCCCCCCCCCCCCCCC0..",
    "..0CCCCCCCCCCCCCCCCCCCCCCCCCC0..",
    ".00CCCCCCCCCFFFFFFCCCCCCCCCCC00.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCCCFFFFCCCCCCCCCCCC0.",
    ".0CCCCCCCCCCFFFFFFFFCCCCCCCCCC0.",
    ".00CCCCCCCCCFFFFFFFFCCCCCCCCC00.",
    "..0CCCCCCCCCCCCCCCCCCCCCCCCCC0..",
    "..0CCCCCCCCCCCCCCCCCCCCCCCCCC0..",
    "...0CCCCCCCCCCCCCCCCCCCCCCCC0...",
    "...00CCCCCCCCCCCCCCCCCCCCCC00...",
    "....00CCCCCCCCCCCCCCCCCCCC00....",
    ".....00CCCCCCCCCCCCCCCCCC00.....",
    "......00CCCCCCCCCCCCCCCC00......",
    ".......00CCCCCCCCCCCCCC00.......",
    ".........000CCCCCCCC000.........",
    "...........0000000000...........",
    "................................",
};
// clang-format on
constexpr RcIcon StockIcons[] = {
    {0x7F00, 32, 32, ApplicationRows}, {0x7F01, 32, 32, HandRows},     {0x7F02, 32, 32, QuestionRows},
    {0x7F03, 32, 32, ExclamationRows}, {0x7F04, 32, 32, AsteriskRows},
};

}  // namespace

// The order of the array is part of the contract: the icon table stores these first and LoadIcon
// turns an id into a position by subtracting 0x7F00, without looking at the id in the entry. A new
// icon therefore goes at the end with the next id, 0x7F05, and LoadIcon's upper limit follows from
// the span's size. The height of an entry must not exceed its number of row strings, since
// IconFromRows reads one pointer for each row; a string shorter than the width is harmless. The
// span refers to static data, so it stays valid throughout the program.
std::span<const RcIcon> StockIconResources() { return StockIcons; }

}  // namespace platform::gdi
