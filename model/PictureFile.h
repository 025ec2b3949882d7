// Which kind of picture file a name asks for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class PictureFormat { Png, Svg };

// ".png" or ".svg"
const char* PictureExtension(PictureFormat format);

// The file a save goes to, and its kind.
template <typename Format>
struct FileTarget {
    std::string path;
    Format format;
    bool extensionAdded;  // the name had no known extension: it got one
};
using PictureTarget = FileTarget<PictureFormat>;

// The file a picture is saved to for a chosen name (UTF-8): a name ending in
// .png or .svg (in any letter case) is that format; any other name gets the
// extension of the format chosen in the dialog's filter. A path without a
// file name (empty, or ending in '/' or '\\') is given back as it is, with
// the chosen format: there is no file to save to, and no hidden ".png" is
// made of it.
PictureTarget PictureTargetFor(const std::string& path, PictureFormat chosen);

// The name as the user typed it into Windows' save dialog, which adds the
// extension of the type picked in it to a name whose extension is another:
// "obr2.svg" with the PNG type comes back as "obr2.svg.png". A name that
// ends in the other picture type's extension followed by the picked type's
// loses the added one; any other name is given back as it is.
std::string NameBeforeDialogExtension(const std::string& path, PictureFormat chosen);

// The data export's two kinds of file: a workbook for spreadsheets, CSV for
// other programs.
enum class DataFormat { Workbook, Csv };

// ".xlsx" or ".csv"
const char* DataExtension(DataFormat format);

using DataTarget = FileTarget<DataFormat>;

// The same for the data export: a name ending in .xlsx or .csv is that kind;
// any other (a picture's "graf.png" among them) gets the chosen kind's
// extension.
DataTarget DataTargetFor(const std::string& path, DataFormat chosen);

// The same for the export's dialog: "data.csv" with the workbook type comes
// back as "data.csv.xlsx", and is given back as "data.csv".
std::string NameBeforeDialogExtension(const std::string& path, DataFormat chosen);

// The longest name of a folder entry, in bytes: the limit of the usual Linux
// file systems (NAME_MAX), which also keeps a name within the 255 UTF-16
// units of Windows.
constexpr std::size_t kMaxFileNameBytes = 255;

// The name of the hidden temporary file written beside the file `name` (a
// name without its folder) before it takes that name:
// ".<name>~kvl-XXXXXX.tmp", the six X to be replaced by random letters and
// digits (as mkstemps does). A name too long for that is cut, never inside
// a UTF-8 character, so that the result stays within kMaxFileNameBytes.
std::string TemporaryNameTemplate(std::string_view name);
// Where the six X stand: this many bytes before the end.
constexpr std::size_t kTemporaryRandomLength = 6;
constexpr std::size_t kTemporarySuffixLength = 4;  // ".tmp"

// Whether a folder entry's name is such a temporary name, its X filled in
// with letters and digits.
bool IsTemporaryName(std::string_view name);

// A path to show in a message (UTF-8), broken into lines of at most `width`
// characters: after a '/' or '\\' where one is near the end of a line,
// anywhere else when a part is longer than that. Joining the lines gives the
// path back.
std::string PathInLines(std::string_view path, std::size_t width);
