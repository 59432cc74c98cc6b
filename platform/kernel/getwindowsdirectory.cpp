#include <cstring>
#include <optional>
#include <string>

#include "base/codepage.h"
#include "base/windir.h"
#include "win16/kernel.h"

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size) {
    std::string host = platform::WindowsDirectory();
    if (host.empty()) return 0;
    std::optional<std::string> dir = platform::IsAscii(host) ? host : platform::AnsiFromUtf8(host);
    // A directory the program could not name is no directory for it.
    if (!dir || dir->size() + 1 > 0xFFFF) return 0;
    // Too small a buffer gets nothing; the result is then the size it needs.
    if (!buffer || dir->size() + 1 > size) return UINT(dir->size() + 1);
    std::memcpy(buffer, dir->c_str(), dir->size() + 1);
    return UINT(dir->size());
}
