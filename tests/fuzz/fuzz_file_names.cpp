// libFuzzer target for the names a save works with: the picture file a
// chosen name asks for (PictureTargetFor), the temporary file's name beside
// it (TemporaryNameTemplate, IsTemporaryName) and the path as a message
// shows it (PathInLines). Names are any bytes, as a file system stores them.
//
// Input: a byte of options (the format chosen in the dialog, the message's
// line width), then the name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "model/PictureFile.h"
#include "FuzzCheck.h"

namespace {

bool EndsWithIgnoringCase(const std::string& text, const char* ending)
{
    const std::size_t n = std::strlen(ending);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[text.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if (!IsContinuation(static_cast<unsigned char>(s[i + k])))
                return false;
        i += n;
    }
    return true;
}

void CheckPictureTarget(const std::string& name, PictureFormat chosen, const PictureTarget& target)
{
    FUZZ_CHECK(target.path.compare(0, name.size(), name) == 0);
    FUZZ_CHECK(EndsWithIgnoringCase(target.path, PictureExtension(target.format)));
    FUZZ_CHECK(target.extensionAdded == (target.path.size() != name.size()));
    if (target.extensionAdded) {
        FUZZ_CHECK(target.format == chosen);
        FUZZ_CHECK(target.path == name + PictureExtension(chosen));
    }
    // A name that names a picture file already stays as it is.
    const PictureTarget again = PictureTargetFor(target.path, PictureFormat::Png);
    FUZZ_CHECK(!again.extensionAdded && again.path == target.path && again.format == target.format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const PictureFormat chosen = (data[0] & 1) ? PictureFormat::Svg : PictureFormat::Png;
    const std::size_t width = data[0] >> 1;  // 0..127
    const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);

    // The picture file: the name as chosen, with the chosen extension added
    // only where it has no known one of its own.
    const PictureTarget target = PictureTargetFor(name, chosen);
    if (name.empty() || name.back() == '/' || name.back() == '\\') {
        // No file name: nothing made of it.
        FUZZ_CHECK(target.path == name && !target.extensionAdded);
    } else {
        CheckPictureTarget(name, chosen, target);
    }
    // The temporary name: hidden, within the limit, of the program's own
    // pattern, starting with the name (or as much of it as fits, cut between
    // UTF-8 characters).
    const std::string tmp = TemporaryNameTemplate(name);
    FUZZ_CHECK(tmp.size() <= kMaxFileNameBytes);
    FUZZ_CHECK(tmp[0] == '.');
    FUZZ_CHECK(IsTemporaryName(tmp));
    const std::size_t kept = tmp.size() - 1 - 5 - kTemporaryRandomLength - kTemporarySuffixLength;
    FUZZ_CHECK(kept <= name.size() && tmp.compare(1, kept, name, 0, kept) == 0);
    FUZZ_CHECK(kept == name.size() || kept + 3 + 16 >= kMaxFileNameBytes);
    if (IsUtf8(name))
        FUZZ_CHECK(IsUtf8(tmp));
    if (name.find('/') == std::string::npos)
        FUZZ_CHECK(tmp.find('/') == std::string::npos);
    std::string filled = tmp;
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
        filled[filled.size() - kTemporarySuffixLength - 1 - i] = "aZ09"[data[0] % 4];
    FUZZ_CHECK(IsTemporaryName(filled));
    // A picture's name is never taken for a leftover of the program.
    FUZZ_CHECK(!IsTemporaryName(target.path));

    // The path in a message: lines of at most `width` characters, which
    // joined give the path back.
    const std::string lines = PathInLines(name, width);
    std::string joined;
    std::size_t characters = 0, added = 0;
    for (std::size_t i = 0, from = 0; i <= lines.size(); ++i) {
        if (i == lines.size() || lines[i] == '\n') {
            FUZZ_CHECK(characters <= (width == 0 ? 1 : width));
            joined.append(lines, from, i - from);
            from = i + 1;
            characters = 0;
            if (i < lines.size())
                ++added;
            continue;
        }
        characters += i == from || !IsContinuation(static_cast<unsigned char>(lines[i]));
    }
    std::string original;
    for (char c : name)
        if (c != '\n')
            original += c;
    FUZZ_CHECK(joined == original);
    return 0;
}
