// Writing what the drawing panel shows as an SVG picture: the background,
// the formula picture, one line element per segment and the caption below.
#pragma once

#include <string>
#include <string_view>

#include "model/Caption.h"
#include "model/Markup.h"
#include "plot/PlotScene.h"
#include "plot/PixelCanvas.h"

// Base64 (RFC 4648, with padding).
std::string Base64(const unsigned char* data, std::size_t size);

// "#rrggbb"
std::string SvgColour(Rgb colour);

// The SVG document of a panel of width x height pixels showing the scene on
// the background, with the caption band below (the document is
// CaptionBandHeight(caption) pixels taller). The formula picture, when the
// scene has it and formula is not empty, is embedded as a PNG in its corner,
// scene.scale times its size. Each segment is a line with its stroke's
// colour and width and round caps, at the pixel centres where the window
// strokes it (odd widths half a pixel over).
std::string SvgPicture(const PlotScene& scene, int width, int height, Rgb background,
                       const PixelCanvas& formula, const CaptionLayout& caption, Rgb textColour);
