// Where the last Auto Optimization put the folders it moved: the kind the
// pages give the summary rows that name a target folder, so the summary
// can tell a RAM disk from a data drive.
#pragma once

enum OptimizationTargetKinds { NoOptimizationTarget = 0, RamDiskTarget = 1, DataDriveTarget = 2 };

// NoOptimizationTarget until an Auto Optimization chooses its target.
extern int OptimizationTargetKind;
