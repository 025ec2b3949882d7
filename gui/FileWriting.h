// Writing and reading the program's files: a picture (and other exports)
// replacing a file only once it is whole, and the small settings file. One
// file per platform: gui/FileWritingPosix.cpp, gui/FileWritingMsw.cpp.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>

// Where writing a file failed.
enum class WriteFailure {
    None,
    Name,      // the name cannot reach the file system unchanged
    Create,    // no file could be made in the folder
    Write,     // writing the bytes or closing the file failed (a full disk)
    Replace,   // the finished file could not take the name
    ReadOnly,  // the file of that name may not be written: it was left alone
    NotAFile,  // the name is a device, a pipe or a link to nothing: left alone
};

struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    int systemError = 0;  // the system's error code (errno, GetLastError), where there is one
};

// How a new file's permissions are set.
struct WriteMode {
    // A file that replaces another keeps that one's permissions (and, where
    // the system allows, its owner and group).
    bool keepTargetMode = true;
    // The permissions of a new file, and of every file when
    // keepTargetMode is off; the user's umask applies on top.
    unsigned permissions = 0666;
};

// Writes the bytes to a new file in the target's folder and, once they are
// all written and on the disk, renames it to the target, replacing a file
// of that name. The file's name reaches the file system byte for byte (wide
// names on Windows). A symbolic link is followed and its target replaced;
// a target that is not a regular file, or that the user may not write, is
// left alone. The temporary file has an unpredictable name within the
// length limit of a name (TemporaryNameTemplate); earlier ones of this
// program that a killed run left behind in the folder are removed. On any
// failure the new file is removed again and the target is left as it was.
// Logs nothing.
WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size);
WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size,
                            const WriteMode& mode);

// Why writing failed, in a sentence or two for the user, with the system's
// own words for the error.
wxString WriteFailureText(const WriteResult& result);

// What a system error code (errno, GetLastError) says, in the window's
// language: the program's own words for the errors that writing a file
// meets; for any other, the system's message, whatever the encoding of the C
// library's locale (Linux: never transliterated to '?').
wxString SystemErrorText(int error);

// What a system error code (errno, GetLastError) means for a file written.
enum class SystemErrorKind {
    Other,
    Missing,       // no such folder
    Denied,        // no permission
    ReadOnlyDisk,  // a file system mounted read-only, a write-protected medium
    Full,          // no room on the disk or in the user's quota
    NameTooLong,
    TooBig,  // larger than the file system allows
};
SystemErrorKind KindOfSystemError(int error);

// The file's contents if it is a regular file of at most maxBytes bytes
// that can be read; nothing otherwise (also for a pipe or a device, which
// is never waited for).
std::optional<std::string> ReadSmallFile(const wxString& path, std::size_t maxBytes);

// The bytes that name the file on the file system (Linux: the names as
// stored, which need not be UTF-8), or nothing when the string does not
// convert back unchanged. Windows: the name in UTF-8.
std::optional<std::string> FileSystemName(const wxString& path);
// The string for a file system name (the opposite of FileSystemName).
wxString FromFileSystemName(const std::string& name);

// How long a temporary file of this program must have been left before a
// later save removes it (a save still running elsewhere keeps its own).
constexpr int kLeftoverAgeSeconds = 600;
