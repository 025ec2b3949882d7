// Writing files on Windows: wide names, the file written through a handle
// and moved over the target.
#include "gui/FileWriting.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <windows.h>

#include <random>

#include "gui/Texts.h"
#include "model/PictureFile.h"
#include "model/TextMarks.h"

namespace {

// Random letters and digits for a temporary name.
void FillRandom(wxString& name, std::size_t count)
{
    // Holds 62 characters; sizeof also counts the closing zero, so one is taken off and the
    // remainder runs from 0 to 61.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded once, at the first call, and then kept: a later call goes on in the same sequence, so
    // a retry gets other letters.
    static std::mt19937_64 generator = [] {
        std::random_device device;
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        // The counter and the process number tell two runs apart even where random_device gives
        // both the same numbers.
        std::seed_seq seed{device(), device(), static_cast<unsigned>(now.LowPart),
                           static_cast<unsigned>(::GetCurrentProcessId())};
        return std::mt19937_64(seed);
    }();
    // Only the `count` characters just before the suffix change. With a name of 20 characters, a
    // suffix of 4 and a count of 6, places 10 to 15 are filled.
    const std::size_t end = name.length() - kTemporarySuffixLength;
    for (std::size_t i = end - count; i < end; ++i)
        name[i] = letters[generator() % (sizeof letters - 1)];
}

}  // namespace

std::optional<std::string> FileSystemName(const wxString& path)
{
    return std::string(path.utf8_str().data());
}

wxString FromFileSystemName(const std::string& name)
{
    return wxString::FromUTF8(name);
}

// Refuses a folder or a read-only target first, then fills a new file beside the target and moves
// it over the name. The target is touched only by that last move, so each earlier return leaves it
// as it was.
WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size,
                            const WriteMode& mode)
{
    wxLogNull noMessages;  // failures are reported to the caller, not logged
    if (path.empty())
        return {WriteFailure::Name, 0};
    // Failing here usually means that there is no such file yet; any real trouble with the folder
    // shows when the temporary file is created.
    const DWORD attributes = ::GetFileAttributesW(path.wc_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return {WriteFailure::Replace, ERROR_DIRECTORY};
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return {WriteFailure::ReadOnly, ERROR_ACCESS_DENIED};
    }
    const wxFileName target(path);
    // The temporary file shares the target's folder, and so its volume: the move below is not
    // allowed to copy, and would fail across volumes.
    const wxString folder = target.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString pattern =
        wxString::FromUTF8(TemporaryNameTemplate(target.GetFullName().utf8_str().data()));

    wxString temporary;
    DWORD error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wxString name = pattern;
        FillRandom(name, kTemporaryRandomLength);
        temporary = folder + name;
        // CREATE_NEW fails on a name already taken, so no existing file is overwritten; the share
        // mode 0 keeps others from opening the file until it is closed.
        const HANDLE handle = ::CreateFileW(temporary.wc_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            DWORD done = 0;
            const char* bytes = static_cast<const char*>(data);
            std::size_t left = size;
            bool written = true;
            while (written && left > 0) {
                // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB:
                // 2.5 GiB takes writes of 1, 1 and 0.5. A size of 0 skips the loop and makes an
                // empty file.
                const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
                written = ::WriteFile(handle, bytes, chunk, &done, nullptr) && done > 0;
                bytes += done;
                left -= done;
            }
            // Flushed before the move, so that the target's name does not come to stand for bytes
            // not yet on the disk.
            if (written)
                written = ::FlushFileBuffers(handle) != 0;
            // Fetched before CloseHandle and DeleteFileW, which may set another error code.
            if (!written)
                error = ::GetLastError();
            ::CloseHandle(handle);
            if (!written) {
                ::DeleteFileW(temporary.wc_str());
                return {WriteFailure::Write, static_cast<int>(error)};
            }
            // The handle must be closed by now: opened without sharing, it would block the move.
            if (!::MoveFileExW(temporary.wc_str(), path.wc_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                error = ::GetLastError();
                ::DeleteFileW(temporary.wc_str());
                return {WriteFailure::Replace, static_cast<int>(error)};
            }
            return {};
        }
        error = ::GetLastError();
        // Only a name already taken is worth another try; any other error would come back for each
        // name.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    (void)mode;
    return {WriteFailure::Create, static_cast<int>(error)};
}

std::optional<std::string> ReadSmallFile(const wxString& path, std::size_t maxBytes)
{
    wxLogNull noMessages;
    wxFile file;
    // FileExists is false for a folder, which is thus turned away before opening.
    if (!wxFileName::FileExists(path) || !file.Open(path))
        return std::nullopt;
    const wxFileOffset length = file.Length();
    // Checked before the buffer is made, so maxBytes also bounds the memory taken.
    if (length < 0 || static_cast<unsigned long long>(length) > maxBytes)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // A short read counts as a failure. An empty file is not read and gives an empty string, which
    // differs from no value.
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return std::nullopt;
    return bytes;
}

// Several codes share a kind, and a code not listed gives Other; TooBig is never returned here.
SystemErrorKind KindOfSystemError(int e)
{
    if (e == ERROR_PATH_NOT_FOUND || e == ERROR_FILE_NOT_FOUND || e == ERROR_INVALID_NAME ||
        e == ERROR_DIRECTORY)
        return SystemErrorKind::Missing;
    if (e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION)
        return SystemErrorKind::Denied;
    if (e == ERROR_WRITE_PROTECT)
        return SystemErrorKind::ReadOnlyDisk;
    if (e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL)
        return SystemErrorKind::Full;
    if (e == ERROR_FILENAME_EXCED_RANGE)
        return SystemErrorKind::NameTooLong;
    return SystemErrorKind::Other;
}

namespace {

// The program's own words for the errors that writing a file meets.
const char* OwnErrorText(int e)
{
    // Gives the Czech text untranslated; SystemErrorText looks it up. Null sends the caller to the
    // system's message.
    switch (e) {
    case ERROR_ACCESS_DENIED:
        return TRANSLATABLE("Přístup odepřen");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return TRANSLATABLE("Soubor je používán");
    case ERROR_WRITE_PROTECT:
        return TRANSLATABLE("Médium je chráněno proti zápisu");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return TRANSLATABLE("Na zařízení není volné místo");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return TRANSLATABLE("Soubor nebo složka neexistuje");
    case ERROR_FILENAME_EXCED_RANGE:
        return TRANSLATABLE("Příliš dlouhé jméno souboru");
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return TRANSLATABLE("Soubor již existuje");
    case ERROR_TOO_MANY_OPEN_FILES:
        return TRANSLATABLE("Příliš mnoho otevřených souborů");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return TRANSLATABLE("Nedostatek paměti");
    default:
        return nullptr;
    }
}

}  // namespace

// Any other error in the system's words (FormatMessageW: wide characters,
// the system's language).
wxString SystemErrorText(int error)
{
    if (const char* own = OwnErrorText(error))
        return Tr(own);
    return wxSysErrorMsgStr(static_cast<unsigned long>(error));
}
