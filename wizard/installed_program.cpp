/*
 * Holds one program in a file-local slot: Keep replaces it, Start moves it out before starting it,
 * and Release empties it.
 */
#include "wizard/installed_program.h"

#include <utility>

namespace {

held::Program kept;

}  // namespace

void KeepInstalledProgram(held::Program program) { kept = std::move(program); }

void StartInstalledProgram() {
    const held::Program program = std::exchange(kept, held::Program());
    (void)program.Start();
}

void ReleaseInstalledProgram() { kept = held::Program(); }
