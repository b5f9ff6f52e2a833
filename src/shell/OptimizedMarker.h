// The marker file "Z2E.flag" beside the executable: present when the last
// change the tool made was an Auto Optimization. Only its existence counts.
// Without a known executable folder there is no marker, and none is written.
#pragma once

bool IsOptimizedMarkerSet();
// Creates the marker empty (truncating one that exists) or deletes it, read-only
// or not. Failures are not reported: the marker then keeps its state.
void SetOptimizedMarker(bool present);
