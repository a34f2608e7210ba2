// Interrupt thunks: the entries that DOS's vectors point at for the program's own handlers.
    .code16
    .text

    .globl dos_thunk_entries
dos_thunk_entries:                        // dos::thunk_entry_bytes apart
    .irp slot, 0, 1, 2, 3
    pushw $\slot                        // 2 bytes
    jmp thunk_common                       // 2 bytes
    .endr

// Saves every register of the interrupted code, loads the program's data segment into DS and
// ES, moves to the interrupt stack (unless a tick handler already runs there: the program's
// handler calls the player's as an interrupt) and calls the handler with a clear direction flag.
thunk_common:
    pushal
    push %ds
    push %es
    push %fs
    push %gs
    mov %sp, %bp
    movw 40(%bp), %si                     // the slot number, above the saved registers
    mov %cs:dos_data_segment, %ax
    mov %ax, %ds
    mov %ax, %es
    mov %ss, %dx
    movl %esp, %ebx
    incb %cs:thunk_depth
    cmpb $1, %cs:thunk_depth
    jne 1f
    mov %ax, %ss
    movl $__interrupt_stack_top, %esp
1:  pushl %ebx
    push %dx
    cld
    shl $2, %si
    movl dos_thunk_targets(%si), %eax
    calll *%eax
    pop %dx
    popl %ebx
    cli
    decb %cs:thunk_depth
    mov %dx, %ss
    movl %ebx, %esp
    pop %gs
    pop %fs
    pop %es
    pop %ds
    popal
    add $2, %sp
    iret

thunk_depth:
    .byte 0
