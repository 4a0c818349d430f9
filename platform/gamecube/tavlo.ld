/* tavlo.ld -- the program image in the console's cached memory view
 *
 * Loaders place programs from 0x80003100 on: below lie the exception
 * vectors and the loader's return entry at 0x80001800. Code and data are two
 * loadable segments; the heap runs from the end of .bss to the stack's
 * reserve, and the stack grows down from 0x81700000, 1 MiB below the top
 * of the 24 MiB of main memory.
 */
OUTPUT_FORMAT("elf32-powerpc")
OUTPUT_ARCH(powerpc:common)
ENTRY(_start)

PHDRS
{
    text PT_LOAD FLAGS(5);
    data PT_LOAD FLAGS(6);
}

SECTIONS
{
    . = 0x80003100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    } :text
    .rodata : ALIGN(32) {
        *(.rodata .rodata.*)
    } :text

    . = ALIGN(32);
    .data : {
        *(.data .data.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
        . = ALIGN(32);
    } :data
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(32);
        __bss_end = .;
    } :data
    /* A script the harness places here before the program starts
       (script_input.h); never cleared by the start-up code. */
    .script_table (NOLOAD) : ALIGN(32) {
        __script_table_start = .;
        . += 0x100000;
        __script_table_end = .;
    } :data

    __heap_start = ALIGN(32);
    __stack_top = 0x81700000;
    __heap_end = __stack_top - 0x10000;

    /DISCARD/ : {
        *(.comment .note .note.* .eh_frame .eh_frame_hdr .gnu.attributes .fini_array .dtors)
    }
}
