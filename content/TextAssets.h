#pragma once

#include <map>
#include <string>
#include <string_view>

namespace content {

// Every file content/texts/NAME.txt, by NAME, as its UTF-8 bytes.
const std::map<std::string_view, std::string_view>& EmbeddedTexts();

// The text asset NAME; an unknown name is a content fault: logged, and an empty text.
std::string TextAsset(std::string_view name);

}  // namespace content
