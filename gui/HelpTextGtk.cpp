// The help window's text on GTK: the toolkit's multi-line text is a
// GtkTextView inside a scrolled window; its paragraphs are spaced and kept
// whole by tags of its buffer.
#include "gui/HelpText.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <string>

namespace {

GtkTextView* TextViewOf(wxTextCtrl* text)
{
    GtkWidget* widget = text->GetHandle();
    if (GTK_IS_SCROLLED_WINDOW(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return GTK_IS_TEXT_VIEW(widget) ? GTK_TEXT_VIEW(widget) : nullptr;
}

// The buffer's tag for this layout, made once. A tag's margin replaces the
// view's; a negative indent is pango's hanging one, all lines but the first
// further in.
GtkTextTag* ParagraphTag(GtkTextView* view, const ParagraphLayout& layout)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    const int margin = gtk_text_view_get_left_margin(view);
    const std::string name = "kvl-paragraph-" + std::to_string(layout.above) + "-" +
                             std::to_string(margin) + "-" + std::to_string(layout.hanging) +
                             (layout.whole ? "-whole" : "-wrapped");
    GtkTextTagTable* table = gtk_text_buffer_get_tag_table(buffer);
    if (GtkTextTag* tag = gtk_text_tag_table_lookup(table, name.c_str()))
        return tag;
    return gtk_text_buffer_create_tag(buffer, name.c_str(), "pixels-above-lines", layout.above,
                                      "left-margin", margin, "indent", -layout.hanging, "wrap-mode",
                                      layout.whole ? GTK_WRAP_NONE : GTK_WRAP_WORD_CHAR, nullptr);
}

}  // namespace

void SetTextMargins(wxTextCtrl* text, int margin)
{
    if (GtkTextView* view = TextViewOf(text)) {
        gtk_text_view_set_left_margin(view, margin);
        gtk_text_view_set_right_margin(view, margin);
        gtk_text_view_set_top_margin(view, margin);
        gtk_text_view_set_bottom_margin(view, margin);
    }
}

void LayOutParagraph(wxTextCtrl* text, long from, long to, const ParagraphLayout& layout)
{
    // The view's own buffer: while the control is frozen the toolkit
    // writes into another one, so it must not be.
    GtkTextView* view = TextViewOf(text);
    if (!view)
        return;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextIter start, end;
    gtk_text_buffer_get_iter_at_offset(buffer, &start, static_cast<gint>(from));
    gtk_text_buffer_get_iter_at_offset(buffer, &end, static_cast<gint>(to));
    gtk_text_buffer_apply_tag(buffer, ParagraphTag(view, layout), &start, &end);
}
