// Mouse input as controls receive it: the button, the shift state (keys and
// buttons held) and the control's own client coordinates, plus the cursor a
// control asks for while the mouse is over it.
#pragma once

#include <cstdint>

#include "framework/Closure.h"
#include "framework/Persistent.h"

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = std::uint8_t;
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;

enum class TCursor { crDefault, crHandPoint };

using TNotifyEvent = TClosure<TObject*>;
using TMouseEvent = TClosure<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TClosure<TObject*, TShiftState, int, int>;
