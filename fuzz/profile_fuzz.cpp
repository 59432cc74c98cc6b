// The profile parser and editor under random files and random calls.
//
// The input is a file followed by a sequence of operations. Edits go to the
// in-memory text, which is then stored as the file; reads go through the
// profile functions on that file, with buffers of exactly the asked size,
// and must agree with the text. At the end every line of the first file
// that no edit could have touched must still be there, byte for byte and in
// order.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "base/inifile.h"
#include "fuzz/scratch.h"
#include "win16/kernel.h"

namespace {

using platform::ini::IniFile;
using platform::ini::LineKind;
using platform::ini::NamesEqual;

// Holds each input's profile text twice: the first file, which stays as it was read, and a working
// copy that takes the edits and serves as the model for the reads. Operations take their names,
// sizes and values from the same bytes, in order. An edit changes the working copy, marks the
// lines of the first file it may reach, and is written out before the next operation, so that a
// read through the profile functions can be compared with the model. A failed comparison aborts.
constexpr const char* File = "fuzz.ini";
constexpr const char* Default = "dflt";

// Full path for writing the file directly; the profile functions get only the bare name in File
// and find it in the Windows directory, which MakeScratchDir points at the same place.
std::string g_path;

// Aborting, rather than returning an error, is what makes libFuzzer count the input as a crash and
// keep it.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "profile_fuzz: %s\n", what);
    std::abort();
}

// Reads past the end give zeros and empty strings instead of failing, so an operation cut short by
// the end of the input still runs. pos_ never passes size_.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string Bytes(size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A newline is not among the blanks, since it ends a line and cannot stand inside a name or value.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Names and values reach the profile functions as C strings, which end at the first zero byte; the
// model must be asked for the same shortened text.
std::string CString(std::string s) { return s.substr(0, s.find('\0')); }

// A name: mostly one of the file's own, so that lookups and edits hit.
std::string Name(Input& in, const IniFile& ini, LineKind kind) {
    // The lowest bit chooses between an existing name and a raw one, the other bits choose which:
    // 7 with two names gives 3 % 2, the second. Repeated names stay in the list. The names come
    // from the edited text, so earlier edits can be hit again; without any, a raw name of up to 23
    // bytes is taken.
    uint8_t choice = in.Byte();
    if (choice & 1) {
        std::vector<const std::string*> names;
        for (const auto& line : ini.Lines()) {
            if (line.kind == kind) names.push_back(&line.name);
        }
        if (!names.empty()) return CString(*names[(choice >> 1) % names.size()]);
    }
    return CString(in.Bytes(in.Byte() % 24));
}

// Replaces the whole file and closes it, so that the next profile read finds the complete text.
void Store(const IniFile& ini) {
    std::string bytes = ini.Bytes();
    FILE* f = std::fopen(g_path.c_str(), "wb");
    Check(f != nullptr, "cannot write the scratch file");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void CheckValueRead(const IniFile& ini, const std::string& section, const std::string& key, int size) {
    // A heap block of exactly the asked size, so that a sanitizer sees a write even one byte past
    // it.
    auto buffer = std::make_unique<char[]>(size_t(size));
    int n = GetPrivateProfileString(section.c_str(), key.c_str(), Default, buffer.get(), size, File);
    // A missing key gives the default, and either text is cut to leave room for the terminator:
    // "dflt" read into 3 bytes must give "df" and the count 2. The size is at least 1, so the
    // subtraction cannot wrap.
    std::string expected = CString(std::string(ini.Value(section, key).value_or(Default)));
    expected.resize(std::min(expected.size(), size_t(size) - 1));
    Check(n == int(expected.size()), "value read returns the wrong count");
    // One byte more than the text is compared, which takes in the terminator.
    Check(std::memcmp(buffer.get(), expected.c_str(), expected.size() + 1) == 0, "value read differs");
}

void CheckKeysRead(const IniFile& ini, const std::string& section, int size) {
    auto buffer = std::make_unique<char[]>(size_t(size));
    // A null key asks for the names of all keys in the section rather than for one value.
    int n = GetPrivateProfileString(section.c_str(), nullptr, Default, buffer.get(), size, File);
    auto keys = ini.Keys(section);
    if (!keys) {
        std::string expected = std::string(Default).substr(0, size_t(size) - 1);
        Check(n == int(expected.size()) && std::memcmp(buffer.get(), expected.c_str(), expected.size() + 1) == 0,
              "missing section does not give the default");
        return;
    }
    // Each name is followed by a zero byte, and one more zero ends the list. Empty names and names
    // with a zero byte inside are left out, as they would look like the end of the list or like
    // two names.
    std::string list;
    for (std::string_view k : *keys) {
        if (!k.empty() && k.find('\0') == k.npos) list.append(k).push_back('\0');
    }
    if (size < 2) {
        Check(n == 0 && buffer[0] == '\0', "key list into a one-byte buffer");
    } else if (list.size() + 1 <= size_t(size)) {
        Check(n == int(list.size()) && std::memcmp(buffer.get(), list.data(), list.size()) == 0 &&
                  buffer[size_t(n)] == '\0',
              "key list differs");
    } else {
        // A list that does not fit is cut to size - 2 bytes and closed with two zeros. For the
        // keys "ab" and "cd" the list has 6 bytes and needs 7; a buffer of 6 gets "ab", a zero and
        // "c", then the two zeros, and the count is 4.
        Check(n == size - 2 && std::memcmp(buffer.get(), list.data(), size_t(size) - 2) == 0 &&
                  buffer[size_t(size) - 2] == '\0' && buffer[size_t(size) - 1] == '\0',
              "cut key list differs");
    }
}

void CheckIntRead(const IniFile& ini, const std::string& section, const std::string& key) {
    UINT n = GetPrivateProfileInt(section.c_str(), key.c_str(), -3, File);
    auto value = ini.Value(section, key);
    UINT expected = UINT(-3);
    // Only leading digits count: "12x" gives 12, while "-5" and an empty value give 0 and not the
    // default. Too many digits wrap around in UINT.
    if (value) {
        expected = 0;
        for (char c : *value) {
            if (c < '0' || c > '9') break;
            expected = UINT(expected * 10 + UINT(c - '0'));
        }
    }
    Check(n == expected, "number read differs");
}

// The lines of the first file that an edit of this section (and key) might
// reach: the key's lines in every section of that name, or all of them.
void MarkTouched(const IniFile& original, std::vector<bool>& touched, const std::string& section,
                 const std::string* key) {
    const auto& lines = original.Lines();
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Every section line decides anew, so several sections of one name are all covered, and
        // lines before the first section are never marked. Without a key the section line itself
        // and everything below it are marked, entries or not.
        if (lines[i].kind == LineKind::Section) inSection = NamesEqual(lines[i].name, Trim(section));
        if (!inSection) continue;
        if (!key || (lines[i].kind == LineKind::Entry && NamesEqual(lines[i].name, Trim(*key)))) touched[i] = true;
    }
}

void CheckUntouchedLinesKept(const IniFile& original, const std::vector<bool>& touched, const std::string& now) {
    std::vector<std::string_view> lines;
    std::string_view rest = now;
    while (!rest.empty()) {
        size_t newline = rest.find('\n');
        size_t len = newline == rest.npos ? rest.size() : newline + 1;
        lines.push_back(rest.substr(0, len));
        rest.remove_prefix(len);
    }
    const auto& before = original.Lines();
    // Walks both texts forward once. Lines that edits added or changed are skipped, and a match is
    // used up, so two equal untouched lines need two copies. With A, B, C before, B touched and A,
    // X, C now, A matches the first line and C the third.
    size_t at = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (touched[i]) continue;
        std::string whole = before[i].text + before[i].end;
        bool lastWithoutEnd = before[i].end.empty();
        auto same = [&](std::string_view line) {
            if (line == whole) return true;
            // A last line without a line end gets one when lines follow it.
            return lastWithoutEnd && line.starts_with(whole) &&
                   (line.substr(whole.size()) == "\n" || line.substr(whole.size()) == "\r\n");
        };
        while (at < lines.size() && !same(lines[at])) ++at;
        Check(at < lines.size(), "an untouched line was lost or changed");
        ++at;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every write syncs to disk: the scratch directory follows TMPDIR.
    g_path = fuzz::MakeScratchDir("profile_fuzz") + "/" + File;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    // Two bytes give the length of the file, which Bytes cuts to what the input still holds;
    // whatever follows it is operations.
    size_t fileSize = size_t(in.Byte()) << 8 | in.Byte();
    const IniFile original{in.Bytes(fileSize)};
    // One flag for each line of the first file, which is why MarkTouched walks original and never
    // the edited text.
    std::vector<bool> touched(original.Lines().size(), false);
    IniFile ini = original;
    Store(ini);

    for (int ops = 0; !in.empty() && ops < 64; ++ops) {
        // Each operation takes its section, key and buffer size even if it has no use for them, so
        // the layout of the input is the same for all six. The buffer size runs from 1 to 256.
        uint8_t op = in.Byte();
        std::string section = Name(in, ini, LineKind::Section);
        std::string key = Name(in, ini, LineKind::Entry);
        int bufferSize = 1 + in.Byte() % 300;
        switch (op % 6) {
        case 0:
            CheckValueRead(ini, section, key, bufferSize);
            break;
        case 1:
            CheckKeysRead(ini, section, bufferSize);
            break;
        case 2:
            CheckIntRead(ini, section, key);
            break;
        case 3: {
            std::string value = CString(in.Bytes(in.Byte() % 40));
            // An edit that reports failure marks nothing, so the final check still demands all the
            // lines it might have reached.
            if (ini.SetValue(section, key, value)) {
                MarkTouched(original, touched, section, &key);
                // Blanks around a value do not survive the round trip, so the trimmed value is
                // expected.
                Check(ini.Value(section, key) == Trim(value), "written value does not read back");
            }
            break;
        }
        case 4:
            if (ini.DeleteKey(section, key)) {
                MarkTouched(original, touched, section, &key);
                Check(!ini.Value(section, key), "deleted key still there");
            }
            break;
        case 5:
            if (ini.DeleteSection(section)) {
                MarkTouched(original, touched, section, nullptr);
                Check(!ini.HasSection(section), "deleted section still there");
            }
            break;
        }
        // Operations 3 to 5 are the edits; the reads leave the file as it is.
        if (op % 6 >= 3) Store(ini);
    }
    CheckUntouchedLinesKept(original, touched, ini.Bytes());
    return 0;
}
