// video_modes.cpp -- the three interlaced 640-pixel mode records
#include "video.h"

// viTVMode: format << 2 | interlaced scan (0); NTSC 0, PAL 1, MPAL 2.
GXRModeObj TVNtsc480IntDf = {0, 640, 480, 480, 40, 0, 640, 480};
GXRModeObj TVPal528IntDf = {4, 640, 528, 528, 40, 23, 640, 528};
GXRModeObj TVMpal480IntDf = {8, 640, 480, 480, 40, 0, 640, 480};
