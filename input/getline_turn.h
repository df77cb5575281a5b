// What getline calls at the top of every turn of its key loop, with the edit
// position, before the turn places a literal of the template or reads a key.
// It does nothing unless a test puts its own in its place, to check that no
// turn repeats without taking a key or moving the edit position forward.
#pragma once

using getline_turn_fn = void (*)(int edit_position);

extern getline_turn_fn getline_turn;
