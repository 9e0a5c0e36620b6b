#pragma once
// What the centre button shows and does for each action kind of a record.

#include "state/controles.h"

#include <cstdint>
#include <span>

namespace dalmor {

struct Action {
    int16_t type_action;
    Controle pictogramme;   // shown while idle
    Controle enfoncee;      // pressed picture
    bool enfoncee_avant;    // pressed picture shown before the sound and the launch
    const char* verbe;      // what the button does, as a reader is told (UTF-8)
};
// Rows in type order 1..4 (run, download, open, install).
std::span<const Action> table_actions();
// The row of a type_action, or nothing for any other value.
const Action* action_du_type(int type_action);

} // namespace dalmor
