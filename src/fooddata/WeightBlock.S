/* The weight block written by quorvel-builddata, in read-only data. */
    .section .rodata.quorvel_weight_block, "a", @progbits
    .balign 16
    .globl quorvel_weight_block
    .hidden quorvel_weight_block
    .type quorvel_weight_block, @object
quorvel_weight_block:
    .incbin QUORVEL_WEIGHT_BLOCK_FILE
.Lquorvel_weight_block_end:
    .size quorvel_weight_block, .Lquorvel_weight_block_end - quorvel_weight_block

    .balign 8
    .globl quorvel_weight_block_size
    .hidden quorvel_weight_block_size
    .type quorvel_weight_block_size, @object
quorvel_weight_block_size:
    .quad .Lquorvel_weight_block_end - quorvel_weight_block
    .size quorvel_weight_block_size, 8

/* No executable stack. */
    .section .note.GNU-stack, "", @progbits
