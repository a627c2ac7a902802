#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formats/fibex/XmlTokenizer.h"

namespace morvalen::fibex {

// How the dispatch actions read the values of an element: its attributes and its text.

// The value of the first attribute of this local name, without its quotes; empty without one.
std::string_view AttributeValue(std::span<const XmlAttribute> attributes, std::string_view name);

// The ID and the ID-REF attribute, as AttributeValue.
std::string_view Id(std::span<const XmlAttribute> attributes);
std::string_view IdRef(std::span<const XmlAttribute> attributes);

// An XML boolean: "true" or "1", white space around it allowed.
bool XmlTrue(std::string_view text);

// An element's integer as every number of the reader is read (text::ReadInteger).
int32_t Number(std::string_view text);

}  // namespace morvalen::fibex
