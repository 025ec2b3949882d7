// Where the help window's text needs a word to the platform: the spacing of
// its paragraphs and the rows kept whole on GTK, whose text view the toolkit
// gives no paragraph spacing (gui/HelpTextGtk.cpp), and on Windows through
// the rich edit control's paragraph format (gui/HelpTextMsw.cpp).
#pragma once

class wxTextCtrl;

// The room between the text and the control's edges, in pixels.
void SetTextMargins(wxTextCtrl* text, int margin);

// How one paragraph is laid out, in pixels.
struct ParagraphLayout {
    // The room above it, apart from the paragraph before.
    int above = 0;
    // How much further in its following lines start than its first.
    int hanging = 0;
    // It stays one line, never wrapped (the control scrolls sideways where
    // the line is wider), where the platform can keep one paragraph whole
    // while others wrap (GTK).
    bool whole = false;
};

// Lays out the paragraph from `from` to `to` (positions of the text).
void LayOutParagraph(wxTextCtrl* text, long from, long to, const ParagraphLayout& layout);
