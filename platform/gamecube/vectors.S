/* vectors.S -- exception vector stubs and the common exception entry
 *
 * A stub is copied to its vector (0x80000200 ...) by start-up. It runs with
 * address translation off, so it only parks r3, r4, SRR0 and SRR1 in the
 * four SPRGs and returns, with translation on, into exception_entry, with
 * the vector's offset in r4. exception_entry saves the volatile registers
 * on the interrupted stack, calls exception_dispatch(offset) and returns to
 * the interrupted code. Handlers use no floating point: it is off inside.
 */
    .set    FRAME, 512          /* generous: anything below r1 is left alone */

    .macro  vector_stub name, offset
    .globl  \name\()_stub, \name\()_stub_end
\name\()_stub:
    mtsprg  0, 3
    mtsprg  1, 4
    mfsrr0  3
    mtsprg  2, 3
    mfsrr1  3
    mtsprg  3, 3
    li      4, \offset
    lis     3, exception_entry@h
    ori     3, 3, exception_entry@l
    mtsrr0  3
    mfmsr   3
    ori     3, 3, 0x30          /* IR and DR on, EE stays off */
    mtsrr1  3
    rfi
\name\()_stub_end:
    .endm

    .text
    vector_stub vector, 0       /* start-up writes each vector's offset into the li */

    .globl  exception_entry
exception_entry:
    stwu    1, -FRAME(1)
    stw     0, 8(1)
    mfsprg  0, 0
    stw     0, 12(1)            /* r3 */
    mfsprg  0, 1
    stw     0, 16(1)            /* r4 */
    stw     5, 20(1)
    stw     6, 24(1)
    stw     7, 28(1)
    stw     8, 32(1)
    stw     9, 36(1)
    stw     10, 40(1)
    stw     11, 44(1)
    stw     12, 48(1)
    mfcr    0
    stw     0, 52(1)
    mflr    0
    stw     0, 56(1)
    mfctr   0
    stw     0, 60(1)
    mfxer   0
    stw     0, 64(1)
    mfsprg  0, 2
    stw     0, 68(1)            /* SRR0 */
    mfsprg  0, 3
    stw     0, 72(1)            /* SRR1 */

    mr      3, 4
    lwz     4, 68(1)
    bl      exception_dispatch

    lwz     0, 68(1)
    mtsrr0  0
    lwz     0, 72(1)
    mtsrr1  0
    lwz     0, 52(1)
    mtcr    0
    lwz     0, 56(1)
    mtlr    0
    lwz     0, 60(1)
    mtctr   0
    lwz     0, 64(1)
    mtxer   0
    lwz     0, 8(1)
    lwz     3, 12(1)
    lwz     4, 16(1)
    lwz     5, 20(1)
    lwz     6, 24(1)
    lwz     7, 28(1)
    lwz     8, 32(1)
    lwz     9, 36(1)
    lwz     10, 40(1)
    lwz     11, 44(1)
    lwz     12, 48(1)
    addi    1, 1, FRAME
    rfi

/* Placed at the loader's return entry when no loader left one there: ends
 * the program by hot-resetting the console through the processor
 * interface's reset register.
 */
    .globl  hot_reset_stub, hot_reset_stub_end
hot_reset_stub:
    lis     3, 0xcc00
    li      4, 0
    stw     4, 0x3024(3)
1:  b       1b
hot_reset_stub_end:
