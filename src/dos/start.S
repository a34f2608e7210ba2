// Start-up of VARNSEL.EXE: DOS enters here with CS at the code, SS:SP at the top of the stack in
// the data segment (both from the MZ header) and DS = ES = the PSP. The compiled code expects
// DS = ES = SS and a zero upper half of ESP, a cleared bss, a 386, and segment limits of 4 GiB so
// that a 32-bit offset reaches all of memory (flat real mode).
    .code16
    .section .start, "ax"
    .globl _start
_start:
    cli
    mov %ss, %ax
    mov %ax, %ds
    mov %ax, %cs:dos_data_segment
    mov %es, %bx
    mov %ax, %es
    movw $__stack_top, %sp
    sti
    cld
    mov %bx, dos_psp_segment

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
    .globl dos_psp_segment
dos_psp_segment:
    .word 0
