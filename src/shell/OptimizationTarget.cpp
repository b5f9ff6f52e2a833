/*
 * Holds the process-wide target kind, which starts as NoOptimizationTarget.
 */
#include "shell/OptimizationTarget.h"

int OptimizationTargetKind = NoOptimizationTarget;
