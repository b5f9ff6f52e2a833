// The state indexes shared by the skinned widgets and their appearance and
// text-effect objects: which look a control shows, and its check state.
#pragma once

namespace gs {

enum GsVisualState : int { Raised = 0, Sunken = 1, Hovered = 2, Disabled = 3, Focused = 4, Active = 5 };
inline constexpr int VisualStateCount = 6;

// A radio button knows only the first two.
enum TCheckBoxState : int { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };

}  // namespace gs
