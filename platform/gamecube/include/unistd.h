// unistd.h -- sleeping
#pragma once

typedef unsigned int useconds_t;

#ifdef __cplusplus
extern "C" {
#endif

// Wait that many microseconds on the 40.5 MHz timebase; interrupts go on.
int usleep(useconds_t usec);

#ifdef __cplusplus
}
#endif
