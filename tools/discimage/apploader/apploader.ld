/* apploader.ld -- the apploader as one block of code and data at the
 * address the console loads it to, its entry first. Zero-filled data is
 * written out too, so that loading the block is all it takes.
 */
OUTPUT_FORMAT("elf32-powerpc")
OUTPUT_ARCH(powerpc:common)
ENTRY(apploader_entry)

SECTIONS
{
    . = 0x81200000;
    apploader_start = .;
    .text : {
        KEEP(*(.text.entry))
        *(.text .text.*)
    }
    .data : ALIGN(32) {
        *(.rodata .rodata.*)
        *(.data .data.*)
        *(.bss .bss.* COMMON)
        . = ALIGN(32);
    }
    /* The disc's check block is loaded right here, after the block. */
    apploader_end = .;
    /DISCARD/ : {
        *(.comment .note .note.* .eh_frame .eh_frame_hdr .gnu.attributes)
    }
}
