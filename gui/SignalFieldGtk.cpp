// The signal field on GTK: GTK's own length limit for insertions.
#include "SignalField.h"

#include <wx/textctrl.h>

#include <glib-object.h>
#include <glib.h>

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// An insertion of this many bytes or more is a paste of a large text.
constexpr std::size_t kLargeInsertionBytes = 256 * 1024;
// How long after such an insertion the memory is given back: GTK frees the
// last copy of the text it received from the clipboard when its once-a-second
// check finds the transfer done, within a second of the insertion.
constexpr guint kGiveBackDelayMs = 1500;

guint g_giveBack = 0;

gboolean GiveBackFreedMemory(gpointer)
{
    g_giveBack = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return G_SOURCE_REMOVE;
}

// A large text pasted is held several times over while the clipboard hands
// it over and the field takes what fits (40 MB for a paste of 10 MB). The C
// library's allocator keeps the room freed in its heap (up to twice the
// largest block it has freed), where a paste left 10 to 12 MB resident for
// good; the program keeps no copy. Once the paste's copies are freed, the
// allocator gives every free page back to the system.
void OnInsertText(GObject*, const gchar* text, gint length, gint*, gpointer)
{
    const std::size_t bytes =
        length < 0 ? (text ? std::strlen(text) : 0) : static_cast<std::size_t>(length);
    if (bytes < kLargeInsertionBytes)
        return;
    if (g_giveBack != 0)
        g_source_remove(g_giveBack);
    g_giveBack =
        g_timeout_add_full(G_PRIORITY_LOW, kGiveBackDelayMs, GiveBackFreedMemory, nullptr, nullptr);
}

}  // namespace

void CutOverlongInsertions(wxTextCtrl* field)
{
    // wxGTK watches the entry's "insert-text" signal, with the control's
    // wxTextEntry part as the handler's data, and stops the whole insertion
    // when it does not fit. With that handler blocked, GTK's own maximum
    // length applies: it inserts as many characters as fit.
    auto* entry = static_cast<GObject*>(static_cast<void*>(field->GetHandle()));
    if (!entry)
        return;
    const guint insertText = g_signal_lookup("insert-text", G_OBJECT_TYPE(entry));
    wxTextEntry* const handlerData = field;
    g_signal_handlers_block_matched(
        entry, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA), insertText,
        0, nullptr, nullptr, handlerData);
    g_signal_connect(entry, "insert-text", G_CALLBACK(OnInsertText), nullptr);
}
