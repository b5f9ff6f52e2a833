// Whether a picture's alpha channel is straight or already multiplied into
// its colours. Form descriptions store it on skinned controls and images.
#pragma once

namespace gs {

enum GsAlphaFormat { gafDefined, gafPremultiplied };

}  // namespace gs
