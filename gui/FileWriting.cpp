// Writing files: what the platform files (gui/FileWritingPosix.cpp,
// gui/FileWritingMsw.cpp) share.
#include "gui/FileWriting.h"

#include <wx/log.h>

#include "gui/Texts.h"

WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size)
{
    return ReplaceFileWith(path, data, size, WriteMode());
}

// Picks a sentence by the step that failed, refined by the kind of system error for Create and
// Write only, then appends the system's own text. WriteFailure::None gives an empty string,
// whatever systemError holds.
wxString WriteFailureText(const WriteResult& result)
{
    const int e = result.systemError;
    const SystemErrorKind kind = KindOfSystemError(e);
    const bool missing = kind == SystemErrorKind::Missing;
    const bool denied = kind == SystemErrorKind::Denied;
    const bool readOnlyDisk = kind == SystemErrorKind::ReadOnlyDisk;
    const bool full = kind == SystemErrorKind::Full;
    const bool tooLong = kind == SystemErrorKind::NameTooLong;
    const bool tooBig = kind == SystemErrorKind::TooBig;
    wxString reason;
    // There is no default branch: a failure without a case here would leave the reason empty, and
    // only the bracketed system text, if any, would be returned.
    switch (result.failure) {
    case WriteFailure::None:
        return wxString();
    case WriteFailure::Name:
        reason = Tr("Jméno souboru nelze beze změny předat systému souborů.");
        break;
    case WriteFailure::Create:
        // At most one of these flags is true, so the order of the tests does not matter; other
        // kinds, TooBig among them, reach the last sentence.
        if (missing)
            reason = Tr("Složka neexistuje.");
        else if (denied)
            reason = Tr("Do složky nemáte právo zapisovat.");
        else if (readOnlyDisk)
            reason = Tr("Disk je určen jen pro čtení.");
        else if (full)
            reason = Tr("Na disku není místo pro nový soubor.");
        else if (tooLong)
            reason = Tr("Jméno souboru je příliš dlouhé.");
        else
            reason = Tr("Ve složce nelze vytvořit nový soubor.");
        break;
    case WriteFailure::Write:
        // With e == 0 there is no system error to tell the cause, so the full disk is offered as a
        // possibility here too.
        reason = full || tooBig || e == 0
                     ? Tr("Soubor se nepodařilo celý zapsat; disk je možná plný.")
                     : Tr("Soubor se nepodařilo celý zapsat.");
        break;
    case WriteFailure::Replace:
        reason = Tr("Soubor s tímto jménem nelze nahradit.");
        break;
    case WriteFailure::ReadOnly:
        reason = Tr("Soubor s tímto jménem je chráněn proti zápisu; zůstal, jak byl.");
        break;
    case WriteFailure::NotAFile:
        reason = Tr("Pod tímto jménem není obyčejný soubor; nic nebylo zapsáno.");
        break;
    }
    // Zero adds no brackets.
    if (e != 0)
        reason += " (" + SystemErrorText(e) + ")";
    return reason;
}
