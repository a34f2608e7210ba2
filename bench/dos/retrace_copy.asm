; A DOS program with the intro's load, for an emulator's share of a core beside the window
; program's: mode 13h, a 64,000-byte copy to the screen after each vertical retrace, and FM chip
; writes on each timer tick (a note keyed on and off in turn). Esc ends it.
; nasm -f bin -o RETRACE.COM retrace_copy.asm
        cpu 386
        org 100h

retrace_bit     equ 08h
input_status    equ 3DAh
fm_index        equ 388h
keyboard_data   equ 60h
esc_release     equ 81h

start:
        mov ax, 0013h
        int 10h
        mov ax, cs
        add ax, 1000h                   ; the 64 KiB after the program's own
        mov [buffer], ax
        mov es, ax
        xor di, di
        mov cx, 32000
        mov ax, 1110h
        rep stosw

        mov ax, 351Ch
        int 21h
        mov [old_tick], bx
        mov [old_tick + 2], es
        mov dx, on_tick
        mov ax, 251Ch
        int 21h

        mov si, instrument              ; channel 0: an organ-like voice
.voice: lodsw
        test ax, ax
        jz frame
        call fm_write
        jmp .voice

frame:
        mov dx, input_status
.in_display:
        in al, dx
        test al, retrace_bit
        jz .in_display
.in_retrace:
        in al, dx
        test al, retrace_bit
        jnz .in_retrace
        push ds
        mov ax, 0A000h
        mov es, ax
        mov ds, [cs:buffer]
        xor si, si
        xor di, di
        mov cx, 16000
        rep movsd
        inc byte [0]                    ; the next frame differs from this one
        pop ds
        in al, keyboard_data
        cmp al, esc_release
        jne frame

        push ds
        lds dx, [old_tick]
        mov ax, 251Ch
        int 21h
        pop ds
        mov ax, 0003h
        int 10h
        mov ax, 4C00h
        int 21h

on_tick:
        push ax
        push dx
        xor byte [cs:key], 20h
        mov ax, 0A0h << 8 | 98h         ; frequency low byte
        call fm_write
        mov ah, 0B0h                    ; block 4, key on or off
        mov al, [cs:key]
        or al, 11h
        call fm_write
        pop dx
        pop ax
        jmp far [cs:old_tick]

; Writes AL to FM register AH, with the waits an AdLib needs after the index and the data.
fm_write:
        push cx
        mov dx, fm_index
        xchg al, ah
        out dx, al
        mov cx, 6
.index_wait:
        in al, dx
        loop .index_wait
        inc dx
        mov al, ah
        out dx, al
        dec dx
        mov cx, 35
.data_wait:
        in al, dx
        loop .data_wait
        pop cx
        ret

instrument:
        dw 2001h, 2301h, 4010h, 4300h, 60F0h, 63F0h, 8077h, 8377h, 0C001h, 0
buffer  dw 0
old_tick dd 0
key     db 0
