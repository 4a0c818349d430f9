// clib.h -- the C library pieces the game uses
#pragma once
#include <stdio.h>   // printf, puts
#include <stdlib.h>  // rand, srand
#include <time.h>    // time
#include <unistd.h>  // usleep, in microseconds
