// Drawing the optical link's picture (plot/LinkScene.h) onto a device
// context, and the finished picture that the link window keeps. Where the
// device context draws through cairo (the window and memory bitmaps on GTK)
// the picture is kept in an image in memory made like the window's own
// surface, as the main window's picture is kept (gui/PlotPrimitives.h:
// KeptPicture): a new scene draws again only the parts whose elements differ
// from the scene kept (plot/LinkChanges.h), with the same drawing as the
// whole picture, so that every pixel comes out as the picture drawn anew.
#pragma once

#include <memory>
#include <vector>

#include "plot/LinkScene.h"
#include "plot/StrokeBatches.h"

class wxDC;

// Draws a link scene onto a device context: the background, the areas, the
// strokes, the marks and the labels, in that order.
void DrawLinkScene(wxDC& dc, const LinkScene& scene);

class LinkCanvas
{
public:
    LinkCanvas();
    ~LinkCanvas();
    LinkCanvas(const LinkCanvas&) = delete;
    LinkCanvas& operator=(const LinkCanvas&) = delete;

    // Shows the scene from the device context's top-left corner; where the
    // context is larger than the scene, the rest in the scene's background.
    // Through the kept picture where the context draws through cairo, the
    // parts that changed drawn first; else drawn whole (DrawLinkScene).
    void Draw(wxDC& dc, LinkScene scene);

    // The parts that the last change drew again on the kept picture (the
    // whole picture the first time; none while nothing is kept).
    const std::vector<PixelRect>& LastDrawn() const { return m_lastDrawn; }

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    std::vector<PixelRect> m_lastDrawn;
};
