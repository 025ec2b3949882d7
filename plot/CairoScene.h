// Drawing a scene with cairo, as the window's picture is drawn in memory:
// without anti-aliasing, with the toolkit pen's round caps, odd pen widths on
// pixel centres, every pixel as if each segment were stroked on its own as
// the window strokes a line.
#pragma once

#include <cairo.h>

#include "plot/PixelCanvas.h"
#include "plot/PlotScene.h"
#include "plot/StrokeBatches.h"

// Draws the whole scene: the background, the formula picture (given as
// pixels, already as large as the scene's scale; may be empty) in its corner
// and the strokes in their order, then the labels.
void DrawCairoScene(cairo_t* cr, const PlotScene& scene, Rgb background,
                    const PixelCanvas& formula);

// Draws only the pixels of the area, exactly as the whole scene has them
// there: the background and the formula picture within it, and only the
// segments that reach into it.
void DrawCairoSceneArea(cairo_t* cr, const PlotScene& scene, Rgb background,
                        const PixelCanvas& formula, const PixelRect& area);
