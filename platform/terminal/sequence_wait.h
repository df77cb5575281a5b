// How long the host waits for the rest of a key sequence, by the line's own
// time: the wait runs from the last byte that came, and on a slow line it
// is long enough for the next byte of a sequence to come.
#pragma once

#include <termios.h>

namespace pc {

// The wait of a fast line: a lone Esc still acts at once to the eye.
inline constexpr int kFastLineWaitMs = 25;

// The line's speed in bits per second, as the terminal reports it (the
// input speed, else the output speed); 0 when it reports none.
int bits_per_second(const termios& modes);

// How long after the last byte of an unfinished sequence the host waits
// for the next one before it takes what came as typed: the fast line's
// wait and three characters' time at the line's speed (ten bits each), so
// that a terminal that sends a sequence as fast as the line goes is never
// cut off. ESCDELAY (milliseconds, 0 to 10000) sets the wait instead.
int sequence_wait_ms(int bits_per_second, const char* escdelay);

}  // namespace pc
