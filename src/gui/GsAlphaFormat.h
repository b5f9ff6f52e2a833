// How the alpha channel of a 32-bit picture is to be read: ignored, straight
// (colours not yet scaled by alpha) or premultiplied (colours scaled already,
// as the image loader hands pictures over).
#pragma once

namespace gs {

enum GsAlphaFormat { gafIgnored = 0, gafDefined = 1, gafPremultiplied = 2 };

}  // namespace gs
