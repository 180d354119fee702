// The routines run at a normal end of the process, in the order they were registered.
#pragma once

#include <vector>

using ExitRoutine = void (*)();

class ExitRoutineList {
public:
    // Appends the routine unless it is listed already, so no routine runs twice.
    void Register(ExitRoutine routine);
    // Runs every routine in order and empties the list.
    void RunAll();
    void Clear() { routines_.clear(); }
    bool Empty() const { return routines_.empty(); }

private:
    std::vector<ExitRoutine> routines_;
};

// The process's own list.
ExitRoutineList& ExitRoutines();
void RegisterExitRoutine(ExitRoutine routine);
