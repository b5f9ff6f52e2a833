// What the last Auto Optimization moved the pages' folders onto, as the
// summary rows' kind: 0 before any, 1 a RAM disk, 2 a data drive. The Auto
// Optimization sets it; the pages pass it with every row naming a folder.
#pragma once

inline int OptimizationTargetKind = 0;
