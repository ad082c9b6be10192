#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selva {

// Text from outside (a parameter's name, a label, an experiment file) made safe for a page.

// As the text of an element or the value of a quoted attribute.
void appendHtmlText(std::string& page, std::string_view text);

// As a JSON string, quotes included, that no HTML parser ends early: every '<', '>' and '&' is
// a \u escape, so no "</script>" appears inside a script element. Control characters are
// escaped too; other bytes go as they are.
void appendJsonString(std::string& page, std::string_view text);
// The shortest decimal that reads back as the same double (as summary.csv writes it), or null.
void appendJsonNumber(std::string& page, std::optional<double> value);

// A script's text as the body of a script element: where "</script" (in any case) or "<!--"
// stands, the character after '<' becomes its \x escape, which means the same in a JavaScript
// string, template or regular expression, so the element ends where it should. ("<script"
// matters only after "<!--".)
void appendScriptText(std::string& page, std::string_view script);

}  // namespace selva
