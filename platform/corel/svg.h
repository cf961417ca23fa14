// The drawing as an SVG file the desktop's drawing program opens and saves:
// millimetres, y pointing down (the drawing's y negated, so designs show
// upright), each layer an Inkscape layer, each shape a path whose id keeps
// its static identifier and whose data items are attributes. The reader
// takes what that program saves and what other programs write, within
// bounds: an entity-free, network-free parse, refused when the bytes are
// too many, the nodes too many or too deep, or not well-formed.
#pragma once
#include "corel/model.h"
#include <cstddef>
#include <string>

namespace platform::corel {

// The bounds of the reader.
constexpr size_t kMaxSvgBytes = size_t(64) << 20;
constexpr size_t kMaxSvgNodes = 1000000;
constexpr int kMaxSvgDepth = 64;

// The document as SVG text (UTF-8).
std::string writeSvg(const Document& doc);

// Reads SVG text into a new document: its layers (the top-level shapes of a
// file without layers go into one layer), shapes, data fields and items.
// Shapes keep the static identifiers their ids carry; shapes without one
// get new ones. False, with a message in error and doc untouched, when the
// text is refused.
bool readSvg(const std::string& text, Document& doc, std::string& error);

// Reads the file at path with readSvg; a file that is no regular file or
// larger than kMaxSvgBytes is refused before it is parsed.
bool readSvgFile(const std::string& path, Document& doc, std::string& error);

}  // namespace platform::corel
