// Saving and copying the picture of the drawing panel: the parts that tests
// use beside the window's commands (kvlMyFrame::SavePicture, CopyPicture).
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>

// Where writing a file failed.
enum class WriteFailure {
    None,
    Create,   // no file could be made in the folder
    Write,    // writing the bytes or closing the file failed (a full disk)
    Replace,  // the finished file could not take the name
};

struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    int systemError = 0;  // the system's error code (wxSysErrorCode), where there is one
};

// Writes the bytes to a new file in the target's folder and, once they are
// all written and on the disk, renames it to the target, replacing a file
// of that name. On any failure the new file is removed again and the target
// is left as it was. Logs nothing.
WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size);
