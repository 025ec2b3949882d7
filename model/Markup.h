// Text written into markup (the SVG picture, the help page, the web page's
// texts): the characters that markup gives a meaning escaped, and nothing a
// document may not hold.
#pragma once

#include <string>
#include <string_view>

// The text with the characters that XML gives a meaning (& < > " ')
// written as references; everything else as it is (UTF-8), except what no
// XML document may hold: control characters other than tab, LF and CR are
// left out, and each byte that is not part of a well-formed UTF-8 character
// becomes U+FFFD (as do U+FFFE and U+FFFF).
std::string XmlEscaped(std::string_view text);

// The same for HTML, whose older readers (the toolkit's help window) know no
// "&apos;": the apostrophe is written "&#39;".
std::string HtmlEscaped(std::string_view text);
