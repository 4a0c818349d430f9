// startup.cpp -- from the entry's stack to main: .bss, the script and the
// trace, the loader's return entry, the exception vectors, static
// constructors, the audio DMA
#include "console_time.h"
#include "exceptions.h"
#include "loader_return.h"
#include "sound.h"

#include <stdint.h>

extern "C" {
extern uint32_t __bss_start[], __bss_end[];
extern void (*__init_array_start[])(void);
extern void (*__init_array_end[])(void);
int main(void);
void startup(void);
}

extern "C" void startup(void)
{
    // Loaders do not all clear .bss.
    for (volatile uint32_t *w = __bss_start; w < __bss_end; w++)
        *w = 0;
    console_time::start();
    loader_return::prepare();
    exceptions::install();
    for (void (**ctor)(void) = __init_array_start; ctor < __init_array_end; ctor++)
        (*ctor)();
    sound::start();
    main();
}
