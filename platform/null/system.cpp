// system.cpp -- no framebuffer memory and no Reset button
#include "system.h"

void *SYS_AllocateFramebuffer(GXRModeObj *) { return nullptr; }
resetcallback SYS_SetResetCallback(resetcallback) { return nullptr; }
