// The signal field on GTK: GTK's own length limit for insertions.
#include "SignalField.h"

#include <wx/textctrl.h>

#include <glib-object.h>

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
}
