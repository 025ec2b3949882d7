// Writing files on Linux and other POSIX systems: the names are bytes, the
// file is written through a descriptor and renamed over the target.
#include "gui/FileWriting.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include "gui/Texts.h"
#include "model/PictureFile.h"
#include "model/TextMarks.h"

// Own code, not wxTempFile: it replaces a link by a file and drops owner and group.

namespace {

// The folder and the name of a path (the folder "." for a bare name, "/"
// for a name in the root folder).
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The user's umask, read without changing it where the system tells it.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        unsigned mask = 0;
        if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1)
            return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

// Removes this program's temporary files that a killed save left in the
// folder: only names of its own pattern, regular files of this user, older
// than kLeftoverAgeSeconds.
void RemoveLeftovers(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat st {
        };
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid() && st.st_mtime + kLeftoverAgeSeconds < now)
            unlinkat(fd, entry->d_name, 0);
    }
    closedir(dir);
}

bool WriteWhole(int fd, const char* bytes, std::size_t left)
{
    while (left > 0) {
        const ssize_t n = write(fd, bytes, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> FileSystemName(const wxString& path)
{
    const wxCharBuffer bytes = path.fn_str();
    if (!bytes.data() || (bytes.length() == 0 && !path.empty()))
        return std::nullopt;
    std::string name(bytes.data(), bytes.length());
    if (FromFileSystemName(name) != path)
        return std::nullopt;
    return name;
}

wxString FromFileSystemName(const std::string& name)
{
    return wxString(name.c_str(), *wxConvFileName);
}

WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size,
                            const WriteMode& mode)
{
    const std::optional<std::string> name = FileSystemName(path);
    if (!name || name->empty() || name->back() == '/')
        return {WriteFailure::Name, 0};

    // The file that gets replaced: a link's target, and its target's...
    std::string target = *name;
    struct stat st {
    };
    bool exists = false;
    for (int links = 0;; ++links) {
        if (lstat(target.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return {WriteFailure::Create, errno};
            if (links > 0)
                return {WriteFailure::NotAFile, ENOENT};  // a link to nothing
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            break;
        }
        if (links == 40)
            return {WriteFailure::NotAFile, ELOOP};
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0)
            return {WriteFailure::NotAFile, errno};
        if (static_cast<std::size_t>(length) >= link.size())
            return {WriteFailure::NotAFile, ENAMETOOLONG};
        const std::string to(link.data(), static_cast<std::size_t>(length));
        target = !to.empty() && to[0] == '/' ? to : Joined(FolderOf(target), to);
    }
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return {WriteFailure::Replace, EISDIR};
        if (!S_ISREG(st.st_mode))
            return {WriteFailure::NotAFile, 0};
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM || errno == EROFS))
            return {WriteFailure::ReadOnly, errno};
    }

    const std::string folder = FolderOf(target);
    RemoveLeftovers(folder);
    std::string temporary = Joined(folder, TemporaryNameTemplate(NameOf(target)));
    const int fd = mkostemps(&temporary[0], static_cast<int>(kTemporarySuffixLength), O_CLOEXEC);
    if (fd < 0)
        return {WriteFailure::Create, errno};

    mode_t permissions = static_cast<mode_t>(mode.permissions) & ~CurrentUmask() & 07777;
    if (exists && mode.keepTargetMode) {
        // The permission bits the file had (never set-user or set-group-ID
        // for a file the program writes); its owner and group where the
        // system lets the user give them (root; a group the user is in),
        // else the file becomes the user's.
        permissions = st.st_mode & 0777;
        if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
            fchown(fd, st.st_uid, st.st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Neither could be given.
        }
    }
    int error = 0;
    bool written = fchmod(fd, permissions) == 0 || (error = errno, false);
    if (written && !WriteWhole(fd, static_cast<const char*>(data), size)) {
        error = errno;
        written = false;
    }
    if (written && fsync(fd) != 0) {
        error = errno;
        written = false;
    }
    if (close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (!written) {
        unlink(temporary.c_str());
        return {WriteFailure::Write, error};
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        unlink(temporary.c_str());
        return {WriteFailure::Replace, error};
    }
    return {};
}

std::optional<std::string> ReadSmallFile(const wxString& path, std::size_t maxBytes)
{
    const std::optional<std::string> name = FileSystemName(path);
    if (!name)
        return std::nullopt;
    // Non-blocking: a pipe in place of the file is not waited for.
    const int fd = open(name->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {
    };
    std::optional<std::string> text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) <= maxBytes) {
        std::string bytes(maxBytes + 1, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n < 0)
                    got = bytes.size();  // unreadable
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got <= maxBytes) {
            bytes.resize(got);
            text = std::move(bytes);
        }
    }
    close(fd);
    return text;
}

SystemErrorKind KindOfSystemError(int e)
{
    if (e == ENOENT || e == ENOTDIR)
        return SystemErrorKind::Missing;
    if (e == EACCES || e == EPERM)
        return SystemErrorKind::Denied;
    if (e == EROFS)
        return SystemErrorKind::ReadOnlyDisk;
    if (e == ENOSPC || e == EDQUOT)
        return SystemErrorKind::Full;
    if (e == ENAMETOOLONG)
        return SystemErrorKind::NameTooLong;
    if (e == EFBIG)
        return SystemErrorKind::TooBig;
    return SystemErrorKind::Other;
}

namespace {

// The program's own words for the errors that writing a file meets.
const char* OwnErrorText(int e)
{
    switch (e) {
    case EACCES:
        return TRANSLATABLE("Přístup odepřen");
    case EPERM:
        return TRANSLATABLE("Operace není povolena");
    case EROFS:
        return TRANSLATABLE("Systém souborů je jen pro čtení");
    case ENOSPC:
        return TRANSLATABLE("Na zařízení není volné místo");
    case EDQUOT:
        return TRANSLATABLE("Překročena disková kvóta");
    case ENOENT:
        return TRANSLATABLE("Soubor nebo složka neexistuje");
    case ENOTDIR:
        return TRANSLATABLE("Není to složka");
    case EISDIR:
        return TRANSLATABLE("Je to složka");
    case ENAMETOOLONG:
        return TRANSLATABLE("Příliš dlouhé jméno souboru");
    case EFBIG:
        return TRANSLATABLE("Soubor je příliš velký");
    case EIO:
        return TRANSLATABLE("Chyba vstupu/výstupu");
    case EBUSY:
        return TRANSLATABLE("Zařízení nebo prostředek je používán");
    case ETXTBSY:
        return TRANSLATABLE("Soubor je používán");
    case EEXIST:
        return TRANSLATABLE("Soubor již existuje");
    case EMFILE:
        return TRANSLATABLE("Příliš mnoho otevřených souborů");
    case ENFILE:
        return TRANSLATABLE("Příliš mnoho otevřených souborů v systému");
    case ELOOP:
        return TRANSLATABLE("Příliš mnoho úrovní symbolických odkazů");
    case EMLINK:
        return TRANSLATABLE("Příliš mnoho odkazů");
    case EXDEV:
        return TRANSLATABLE("Odkaz mezi zařízeními není možný");
    case ENOMEM:
        return TRANSLATABLE("Nedostatek paměti");
    default:
        return nullptr;
    }
}

// The C library's message for the error in its message locale, as UTF-8:
// its catalogues are read through a locale whose character type is UTF-8,
// since the program's own (C, ASCII) would make '?' of every accented letter.
wxString SystemMessageInUtf8(int e)
{
    locale_t messages = duplocale(LC_GLOBAL_LOCALE);
    if (messages == static_cast<locale_t>(nullptr))
        return wxString();
    locale_t utf8 = static_cast<locale_t>(nullptr);
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        utf8 = newlocale(LC_CTYPE_MASK, name, messages);
        if (utf8 != static_cast<locale_t>(nullptr))
            break;
    }
    if (utf8 == static_cast<locale_t>(nullptr)) {
        freelocale(messages);
        return wxString();
    }
    // newlocale reused the copy it was given.
    const char* text = strerror_l(e, utf8);
    const wxString message = text ? wxString::FromUTF8(text) : wxString();
    freelocale(utf8);
    return message;
}

}  // namespace

wxString SystemErrorText(int error)
{
    if (const char* own = OwnErrorText(error))
        return Tr(own);
    const wxString message = SystemMessageInUtf8(error);
    if (!message.empty())
        return message;
    return wxSysErrorMsgStr(static_cast<unsigned long>(error));
}
