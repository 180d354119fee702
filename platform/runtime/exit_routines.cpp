#include "platform/runtime/exit_routines.h"

#include <algorithm>

void ExitRoutineList::Register(ExitRoutine routine) {
    if (std::find(routines_.begin(), routines_.end(), routine) == routines_.end()) routines_.push_back(routine);
}

void ExitRoutineList::RunAll() {
    // Taken out first, so a routine that ends up registering again cannot run twice.
    const std::vector<ExitRoutine> routines = std::move(routines_);
    routines_.clear();
    for (ExitRoutine routine : routines) routine();
}

ExitRoutineList& ExitRoutines() {
    static ExitRoutineList list;
    return list;
}

void RegisterExitRoutine(ExitRoutine routine) { ExitRoutines().Register(routine); }
