#include "PictureFile.h"

#include <cstring>

namespace {

bool EndsWithIgnoringCase(const std::string& text, const char* ending)
{
    const std::size_t length = std::strlen(ending);
    if (text.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[text.size() - length + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

}  // namespace

const char* PictureExtension(PictureFormat format)
{
    return format == PictureFormat::Svg ? ".svg" : ".png";
}

namespace {

// The format a name's extension names among `formats`, or the chosen one
// with its extension added.
template <typename Format, std::size_t N>
FileTarget<Format> TargetFor(const std::string& path, const Format (&formats)[N],
                             const char* (*extensionOf)(Format), Format chosen)
{
    // No file name at all: nothing to add an extension to (it would make a
    // hidden ".png" of it).
    if (path.empty() || path.back() == '/' || path.back() == '\\')
        return {path, chosen, false};
    for (Format format : formats) {
        const char* extension = extensionOf(format);
        // ".png" alone is a hidden file's name, not an extension.
        if (EndsWithIgnoringCase(path, extension) && path.size() > std::strlen(extension)) {
            const char before = path[path.size() - std::strlen(extension) - 1];
            if (before != '/' && before != '\\')
                return {path, format, false};
        }
    }
    return {path + extensionOf(chosen), chosen, true};
}

}  // namespace

PictureTarget PictureTargetFor(const std::string& path, PictureFormat chosen)
{
    static const PictureFormat kFormats[] = {PictureFormat::Png, PictureFormat::Svg};
    return TargetFor(path, kFormats, PictureExtension, chosen);
}

const char* DataExtension(DataFormat format)
{
    return format == DataFormat::Csv ? ".csv" : ".xlsx";
}

DataTarget DataTargetFor(const std::string& path, DataFormat chosen)
{
    static const DataFormat kFormats[] = {DataFormat::Workbook, DataFormat::Csv};
    return TargetFor(path, kFormats, DataExtension, chosen);
}

namespace {

// The name before the dialog added `chosen`'s extension to a name ending in
// `other`'s.
template <typename Format>
std::string NameBefore(const std::string& path, Format chosen, Format other,
                       const char* (*extensionOf)(Format),
                       FileTarget<Format> (*targetFor)(const std::string&, Format))
{
    const std::string added = extensionOf(chosen);
    if (!EndsWithIgnoringCase(path, added.c_str()))
        return path;
    const std::string typed = path.substr(0, path.size() - added.size());
    const FileTarget<Format> target = targetFor(typed, other);
    return target.extensionAdded || target.format != other ? path : typed;
}

}  // namespace

std::string NameBeforeDialogExtension(const std::string& path, PictureFormat chosen)
{
    const PictureFormat other =
        chosen == PictureFormat::Png ? PictureFormat::Svg : PictureFormat::Png;
    return NameBefore(path, chosen, other, PictureExtension, PictureTargetFor);
}

std::string NameBeforeDialogExtension(const std::string& path, DataFormat chosen)
{
    const DataFormat other = chosen == DataFormat::Csv ? DataFormat::Workbook : DataFormat::Csv;
    return NameBefore(path, chosen, other, DataExtension, DataTargetFor);
}

namespace {

const char kTemporaryMark[] = "~kvl-";
const char kTemporarySuffix[] = ".tmp";

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where a cut at `at` keeps whole UTF-8 characters: before a character's
// continuation bytes (at most three of them).
std::size_t CharacterStart(std::string_view text, std::size_t at)
{
    for (int back = 0; back < 3 && at > 0 && at < text.size() && IsContinuationByte(text[at]);
         ++back)
        --at;
    return at;
}

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string TemporaryNameTemplate(std::string_view name)
{
    const std::size_t fixed =
        1 + (sizeof kTemporaryMark - 1) + kTemporaryRandomLength + kTemporarySuffixLength;
    std::size_t keep = name.size();
    if (keep > kMaxFileNameBytes - fixed)
        keep = CharacterStart(name, kMaxFileNameBytes - fixed);
    std::string result = ".";
    result.append(name.substr(0, keep));
    result += kTemporaryMark;
    result.append(kTemporaryRandomLength, 'X');
    result += kTemporarySuffix;
    return result;
}

bool IsTemporaryName(std::string_view name)
{
    const std::size_t mark = sizeof kTemporaryMark - 1;
    const std::size_t tail = mark + kTemporaryRandomLength + kTemporarySuffixLength;
    if (name.size() > kMaxFileNameBytes || name.size() < 1 + tail || name[0] != '.')
        return false;
    const std::string_view end = name.substr(name.size() - tail);
    if (end.substr(0, mark) != kTemporaryMark ||
        end.substr(mark + kTemporaryRandomLength) != kTemporarySuffix)
        return false;
    for (char c : end.substr(mark, kTemporaryRandomLength))
        if (!IsLetterOrDigit(c))
            return false;
    return true;
}

std::string PathInLines(std::string_view path, std::size_t width)
{
    if (width == 0)
        width = 1;
    std::string result;
    // The line being filled: its start in `path` and its characters so far.
    std::size_t start = 0, characters = 0, lastBreak = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsContinuationByte(path[i]) && i > start)
            continue;  // a character counts once, at its first byte
        if (path[i] == '\n') {
            result.append(path.substr(start, i + 1 - start));
            start = i + 1;
            characters = 0;
            lastBreak = std::string_view::npos;
            continue;
        }
        if (characters == width) {
            // Break after the last separator of the line when it is in its
            // second half, else right here.
            std::size_t at = i;
            if (lastBreak != std::string_view::npos && lastBreak + 1 > start &&
                lastBreak + 1 - start >= width / 2)
                at = lastBreak + 1;
            result.append(path.substr(start, at - start));
            result += '\n';
            start = at;
            characters = 0;
            for (std::size_t j = start; j < i; ++j)
                characters += j == start || !IsContinuationByte(path[j]);
            if (characters >= width) {  // a width of 1 and a stray byte carried over
                result.append(path.substr(start, i - start));
                result += '\n';
                start = i;
                characters = 0;
            }
            lastBreak = std::string_view::npos;
        }
        ++characters;
        if (path[i] == '/' || path[i] == '\\')
            lastBreak = i;
    }
    result.append(path.substr(start));
    return result;
}
