/* start.S -- program entry: interrupts off, floating point on, a stack,
 * then the C++ start-up (startup.cpp).
 */
    .section .text.start, "ax"
    .globl _start
_start:
    mfmsr   3
    rlwinm  3, 3, 0, 17, 15     /* EE off until the interrupt vectors are ours */
    ori     3, 3, 0x2000        /* FP on */
    mtmsr   3
    isync

    lis     1, __stack_top@h
    ori     1, 1, __stack_top@l
    li      0, 0
    stwu    0, -64(1)           /* the first frame's back chain ends the chain */

    lis     3, 0x7fff           /* the decrementer far from firing */
    ori     3, 3, 0xffff
    mtdec   3

    bl      startup
1:  b       1b
