// The signal field's eight-character limit, as a native entry keeps it.
#pragma once

class wxTextCtrl;

// Makes text put into the field (a paste, a middle-click paste, a drop)
// that is longer than the room left in it be cut to what fits, instead of
// being refused whole. wxGTK refuses such an insertion after the selection
// it replaces has already been deleted, so a long paste over a selection
// used to leave the field empty. Elsewhere the native control already cuts.
// On GTK, once a large text has been pasted, the memory its copies took is
// given back to the system (the C library's allocator would keep it).
void CutOverlongInsertions(wxTextCtrl* field);
