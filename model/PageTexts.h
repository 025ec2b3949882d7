// The texts that only the web page has (its menu commands that the window
// has as dialogs or not at all). No toolkit here.
#pragma once

namespace page_texts {
extern const char kSavePng[];
extern const char kSaveSvg[];
extern const char kCopyLink[];
extern const char kLinkCopied[];
extern const char kClose[];
extern const char kStepDown[];
extern const char kStepUp[];
extern const char kPictureCopied[];
extern const char kCopyFailed[];
extern const char kCopyNotAllowed[];
extern const char kLinkCopyFailed[];
extern const char kLinkField[];
extern const char kMenuKeys[];
extern const char kMenuKeysAction[];
}  // namespace page_texts
