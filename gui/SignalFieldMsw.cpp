// The signal field on Windows: the toolkit's length limit is the system's,
// which already inserts as many characters as fit.
#include "SignalField.h"

void CutOverlongInsertions(wxTextCtrl*) {}
