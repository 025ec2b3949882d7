// Which parts of the link's picture change from one scene to the next, as
// plain data: the pixels each element of a scene can ink, and for each
// panel the rectangle that holds every element that differs, before and
// after. A kept picture draws again only there, with every element of the
// new scene that reaches into it, in the scene's order: the pixels come out
// as the whole picture drawn anew has them.
#pragma once

#include <functional>
#include <vector>

#include "plot/LinkScene.h"
#include "plot/StrokeBatches.h"

// The pixels a stroke drawn with its points on whole pixels can ink: its
// points' bounds grown by half its pen (whole pixels, at least 1), the caps
// and two pixels to spare.
PixelRect LinkStrokeReach(const LinkStroke& stroke);
// The pixels a filled shape can ink, anti-aliased: its points' bounds and
// two pixels around.
PixelRect LinkMarkReach(const LinkMark& mark);

// The pixels a label can ink, as the front end that measures its text
// knows them.
using LinkLabelReach = std::function<PixelRect(const LinkLabel&)>;

// Whether two elements are drawn alike (every value that reaches a pixel).
bool SameLinkStroke(const LinkStroke& a, const LinkStroke& b);
bool SameLinkMark(const LinkMark& a, const LinkMark& b);
bool SameLinkLabel(const LinkLabel& a, const LinkLabel& b);

// The parts of the picture to draw again from `before` to `after`: per
// panel, the reaches of its elements that differ (compared one by one in
// their order within the panel, an element without a partner differing),
// before and after, united; empty rectangles left out. The whole picture
// where the size, the background or the panels' places differ; nothing when
// the scenes are drawn alike.
std::vector<PixelRect> LinkChangedAreas(const LinkScene& before, const LinkScene& after,
                                        const LinkLabelReach& labelReach);

// Whether an element's reach meets any of the areas.
bool MeetsAny(const PixelRect& reach, const std::vector<PixelRect>& areas);
