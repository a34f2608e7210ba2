// Start-up of VARNSEL.EXE: from the state DOS enters with to what the compiled code expects.
    .code16
    .section .start, "ax"
    .globl _start
// DOS enters with CS at the code, SS:SP at the top of the stack in the data segment (both from
// the MZ header) and DS = ES = the PSP. The compiled code expects DS = ES = SS and a zero upper
// half of ESP, a cleared bss, a 386, and 4 GiB segment limits so that a 32-bit offset reaches all
// of memory (flat real mode).
_start:
    cli
    mov %ss, %ax
    mov %ax, %ds
    mov %ax, %cs:dos_data_segment
    mov %ax, %es
    movw $__stack_top, %sp
    sti
    cld

    // The bss is not part of the image and DOS does not clear it; words, since it is 16-aligned.
    movw $__bss_start, %di
    movw $__bss_end, %cx
    sub %di, %cx
    shr $1, %cx
    xor %ax, %ax
    rep stosw

    // An 8086 keeps flags bits 12..15 set, a 286 in real mode keeps them clear.
    pushf
    pop %ax
    mov %ax, %cx
    and $0x0FFF, %ax
    push %ax
    popf
    pushf
    pop %ax
    and $0xF000, %ax
    cmp $0xF000, %ax
    je .Lnot_386
    or $0xF000, %cx
    push %cx
    popf
    pushf
    pop %ax
    test $0xF000, %ax
    jz .Lnot_386

    // Under a V86 monitor (EMM386 and the like) protected mode is out of reach, and with it
    // the 4 GiB limits: stop before anything is changed.
#if defined(DOS_TEST_AS_IF_V86)
    mov $1, %ax                          // a test build: as if protected mode were on
#else
    smsw %ax
#endif
    test $1, %al
    jnz .Lv86

    cli
    movl $__stack_top, %esp
    sti
    call enter_flat_real_mode
    // Whatever puts the processor in protected mode while the program runs (a memory manager
    // moving extended memory for a disk cache, say) may leave 64 KiB limits behind; the first
    // access beyond them faults, and the fault handler makes the segments flat again.
    mov $0x350D, %ax
    int $0x21
    mov %bx, %cs:kept_fault_vector
    mov %es, %cs:kept_fault_vector + 2
    push %ds
    pop %es
    mov $0x250D, %ax
    push %cs
    pop %ds
    movw $flat_fault_handler, %dx
    int $0x21
    push %es
    pop %ds
    calll dos_main                       // never returns

.Lnot_386:
    movw $dos_message_not_386, %dx
    jmp .Lrefuse
.Lv86:
    movw $dos_message_v86, %dx
.Lrefuse:
    mov $0x09, %ah
    int $0x21
    mov $0x4C01, %ax
    int $0x21

// Loads DS and ES with a 4 GiB flat descriptor in protected mode and comes straight back: real
// mode keeps the descriptor's limit while it reloads the segment bases.
enter_flat_real_mode:
    cli
    xorl %eax, %eax
    mov %ds, %ax
    mov %ax, %dx
    shll $4, %eax
    addl $flat_gdt, %eax
    movl %eax, flat_gdtr + 2
    lgdtl flat_gdtr
    movl %cr0, %eax
    orb $1, %al
    movl %eax, %cr0
    jmp 1f
1:  mov $8, %bx
    mov %bx, %ds
    mov %bx, %es
    andb $0xFE, %al
    movl %eax, %cr0
    jmp 2f
2:  mov %dx, %ds
    mov %dx, %es
    sti
    ret

// Vector 0Dh is both the general protection fault and IRQ 5: a fault when the interrupt
// controller has no IRQ 5 in service. The faulting instruction runs again on return.
flat_fault_handler:
    push %ax
    mov $0x0B, %al                       // read the in-service register next
    out %al, $0x20
    in $0x20, %al
    test $0x20, %al
    pop %ax
    jnz .Lirq_5
    pushal
    push %ds
    push %es
    mov %cs:dos_data_segment, %ax
    mov %ax, %ds
    call enter_flat_real_mode
    pop %es                              // reloaded in real mode: the flat limits stay
    pop %ds
    popal
    iret
.Lirq_5:
    ljmp *%cs:kept_fault_vector

// Puts back vector 0Dh as it was: called on the way out of the program.
    .globl dos_restore_fault_vector
dos_restore_fault_vector:
    push %ds
    mov $0x250D, %ax
    lds %cs:kept_fault_vector, %dx
    int $0x21
    pop %ds
    retl

kept_fault_vector:
    .word 0, 0

    .globl dos_data_segment
dos_data_segment:
    .word 0

    .section .rodata
    .p2align 3
flat_gdt:
    .quad 0
    .word 0xFFFF, 0x0000                 // limit 0..15, base 0..15
    .byte 0x00, 0x92, 0x8F, 0x00         // base 16..23, data read/write, 4 KiB pages, limit 16..19
dos_message_not_386:
    .ascii "VARNSEL needs a 386 or later.\r\n$"
dos_message_v86:
    .ascii "VARNSEL needs real mode: start it without EMM386 or any other V86 memory manager.\r\n$"

    .data
    .p2align 1
flat_gdtr:
    .word 15
    .long 0
