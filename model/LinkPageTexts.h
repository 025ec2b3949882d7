// The texts that only the web page's optical-link view has: its menu item,
// the way back to the demonstration and its parts' headings. No toolkit here.
#pragma once

namespace link_page_texts {
extern const char kLinkViewMenu[];
extern const char kLinkBack[];
extern const char kLinkTitle[];
extern const char kLinkLessons[];
extern const char kLinkReadouts[];
extern const char kLinkControls[];
}  // namespace link_page_texts
